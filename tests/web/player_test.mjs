// The player's keys and list in the page, from the machine's one table of
// host keys: 5 s and 30 s steps from where the run stands, the list of parts,
// and Ctrl+End to the last second; none of them reaches the show.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { pageAddress, pageResult, playButton } from './show_runs.mjs';
import { parseTrace } from './trace.mjs';

const fixture = pageFixture();

// The trace's events so far (the page shows it four times a second), once there are `count` of `event`.
async function eventsOnceThere(page, event, count) {
    await page.waitFor(`(document.getElementById('trace').textContent.match(/"event":"${event}"/g) ?? []).length >= ${count}`,
        5000, `${count} ${event} events`);
    return parseTrace(await page.evaluate(`document.getElementById('trace').textContent`)).filter((e) => e.event === event);
}

test('steps from where paused, a part from the list and Ctrl+End go where the window goes', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: '' }, { headless: false }) + '&at=60&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.getElementById('parts').options.length > 10`, 20000, 'the list of parts');
        const parts = await page.evaluate(
            `[...document.getElementById('parts').options].filter((o) => o.value).map((o) => [o.textContent, Number(o.value)])`);
        const part9 = parts.find(([name]) => name.startsWith('9 rotating line fan'));
        assert.ok(part9, `part 9 in the list: ${JSON.stringify(parts)}`);
        assert.match(part9[0], /\(2:45\)$/, 'the list gives its start');

        const steps = [
            { keys: [10, 'ArrowLeft', 'ArrowLeft', 37], by: -5000 },
            { keys: [10, 'ArrowRight', 'ArrowRight', 39], by: 5000 },
            { keys: [10, 'ArrowUp', 'ArrowUp', 38], by: 30000 },
            { keys: [10, 'ArrowDown', 'ArrowDown', 40], by: -30000 },
        ];
        const expected = [60000];  // ?at=, the first seek
        for (const [i, step] of steps.entries()) {
            await sleep(500);
            await page.press('Pause', 'Pause', 19);
            const pauses = await eventsOnceThere(page, 'pause', i + 1);
            await page.pressWith(...step.keys);
            await eventsOnceThere(page, 'seek', i + 2);
            expected.push(pauses[i].ms + step.by);
        }
        await page.evaluate(`(() => {
            const list = document.getElementById('parts');
            list.value = '${part9[1]}';
            list.dispatchEvent(new Event('change'));
        })()`);
        expected.push(part9[1]);
        await eventsOnceThere(page, 'seek', expected.length);
        await page.pressWith(2, 'End', 'End', 35);

        const { title, trace } = await pageResult(page, 30000);
        assert.equal(title, 'demo: quit');
        expected.push(trace.at(-1).ms - 1000);  // the last second
        const seeks = trace.filter((e) => e.event === 'seek').map((e) => e.to);
        assert.equal(seeks.length, expected.length, `seeks ${seeks}`);
        seeks.forEach((to, i) => assert.ok(Math.abs(to - expected[i]) < 0.02, `seek ${i} went to ${to}, not ${expected[i]}`));
        assert.ok(!trace.some((e) => e.event === 'key'), 'no control key reached the show');
    });
});
