// The player's keys and lists in the page, from the machine's one table of
// host keys: 5 s and 30 s steps from where the run stands, the list of parts
// (Ctrl+G), Ctrl+End to the last second and full screen (F11, Alt+Enter);
// none of them reaches the show. The list of those keys is the window's.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { built } from './site.mjs';
import { pageAddress, pageResult, playButton } from './show_runs.mjs';
import { parseTrace } from './trace.mjs';

const fixture = pageFixture({ native: true });

// The trace's events so far (the page shows it four times a second), once there are `count` of `event`.
async function eventsOnceThere(page, event, count) {
    await page.waitFor(`(document.getElementById('trace').textContent.match(/"event":"${event}"/g) ?? []).length >= ${count}`,
        5000, `${count} ${event} events`);
    return parseTrace(await page.evaluate(`document.getElementById('trace').textContent`)).filter((e) => e.event === event);
}

const partList = `document.getElementById('part-list')`;
const ctrlG = (page) => page.pressWith(2, 'g', 'KeyG', 71);

test('steps from where paused, a part from the list and Ctrl+End go where the window goes', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: '' }, { headless: false }) + '&at=60&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitForBox(`document.getElementById('parts-button')`, 20000, 'the Parts button');
        await eventsOnceThere(page, 'seek', 1);  // landed on ?at=
        await ctrlG(page);
        await page.waitForBox(partList, 2000, 'the list of parts');
        const parts = await page.evaluate(`[...${partList}.querySelectorAll('button')].map((b) =>
            [...b.children].map((c) => c.textContent).join(' ') + (b.getAttribute('aria-current') ? ' (playing)' : ''))`);
        assert.ok(parts.includes('9 2:45 rotating line fan'), `part 9 and its start in the list: ${JSON.stringify(parts)}`);
        assert.ok(parts.includes('3 0:52 credits (playing)'), `the playing part marked: ${JSON.stringify(parts)}`);
        await ctrlG(page);
        assert.equal(await page.evaluate(`${partList}.hidden`), true, 'Ctrl+G again hides it');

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
        await ctrlG(page);
        await page.click(await page.waitForBox(
            `[...${partList}.querySelectorAll('button')].find((b) => b.textContent.startsWith('9'))`, 2000, 'part 9'));
        assert.equal(await page.evaluate(`${partList}.hidden`), true, 'a part chosen hides the list');
        expected.push(Number(await page.evaluate(`document.querySelector('.mark[title="rotating line fan"]').dataset.ms`)));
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

// The window's list of host keys (--help prints the same), each row "KEYS  WHAT".
async function windowKeyList() {
    const { stdout } = await promisify(execFile)(built.demo, ['--help']);
    return stdout.split('\n').map((line) => line.match(/^ {2}(\S.*?) {2,}(\S.*)$/)).filter(Boolean)
        .map(([, keys, what]) => [keys, what]).filter(([keys]) => /^(Ctrl|Pause|F\d|Alt)/.test(keys));
}

test('Ctrl+H and Keys show every host key of the page; Ctrl+H, Esc and a click outside hide it; Ctrl+G, F11 and Alt+Enter work', async () => {
    const window = await windowKeyList();
    // The window's own keys, which the page leaves to the browser.
    const windowOnly = ['F12', 'Ctrl+Q'];
    assert.ok(windowOnly.every((keys) => window.some(([k]) => k === keys)), `the window's list: ${JSON.stringify(window)}`);
    await fixture.browser.withPage(async (page) => {
        // Long enough for a loaded machine to reach the last Esc; Ctrl+End ends it sooner.
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 8', until: 60 }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`!document.getElementById('controls').hidden`, 10000, 'the run');
        const list = `document.getElementById('keys')`;
        const shown = () => page.evaluate(`!${list}.hidden`);
        const ctrlH = () => page.pressWith(2, 'h', 'KeyH', 72);

        await ctrlH();
        await page.waitForBox(list, 2000, 'the list of keys');
        const rows = await page.evaluate(`[...${list}.querySelectorAll('tr')].map((r) => [...r.cells].map((c) => c.textContent))`);
        assert.deepEqual(rows, window.filter(([keys]) => !windowOnly.includes(keys)));
        assert.match(await page.evaluate(`${list}.querySelector('p').textContent`), /other key goes to the show/);
        await ctrlH();
        assert.equal(await shown(), false, 'Ctrl+H again hides it');

        // As a person does: the pointer comes to the button first, which keeps the strip shown.
        const keysButton = `document.getElementById('keys-button')`;
        const button = await page.waitForBox(keysButton, 2000, 'the Keys button');
        await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: button.x + button.width / 2, y: button.y + button.height / 2 });
        await page.click(await page.waitForBox(keysButton, 2000, 'the Keys button'));
        assert.equal(await shown(), true, 'the Keys button shows it');
        await page.press('Escape', 'Escape', 27);
        assert.equal(await shown(), false, 'Esc hides it');
        await ctrlH();
        await page.click({ x: 5, y: 5, width: 1, height: 1 });
        assert.equal(await shown(), false, 'a click outside hides it');

        // The list of parts replaces the list of keys; Esc hides it.
        await page.waitForBox(`document.getElementById('parts-button')`, 20000, 'the Parts button');
        await ctrlH();
        await ctrlG(page);
        assert.deepEqual(await page.evaluate(`[${list}.hidden, ${partList}.hidden]`), [true, false], 'the parts replace the keys');
        await page.press('Escape', 'Escape', 27);
        assert.equal(await page.evaluate(`${partList}.hidden`), true, 'Esc hides the parts');
        // With no list shown, Esc is the show's again (before full screen, where
        // the browser may keep an Esc for itself while it leaves full screen).
        await page.press('Escape', 'Escape', 27);

        // F11 and Alt+Enter: the stage, controls and all, in full screen and back.
        // The browser can be made to answer a request or an exit `answerMs` late, as a
        // loaded machine's may. What it answered, each change and the stack of each
        // exit the page asked for say why, should a step fail.
        await page.evaluate(`(() => {
            const stage = document.getElementById('stage'), request = stage.requestFullscreen.bind(stage);
            const exit = document.exitFullscreen.bind(document);
            const answers = window.fullScreenAnswers = [];
            Object.assign(window, { answerMs: 0, awaitedAnswers: 0 });
            const late = (call) => {
                ++awaitedAnswers;
                return (answerMs ? new Promise((r) => setTimeout(r, answerMs)).then(call) : call()).finally(() => --awaitedAnswers);
            };
            stage.requestFullscreen = () => late(request).then(() => answers.push('granted'),
                (e) => { answers.push('refused: ' + e.message); throw e; });
            document.exitFullscreen = () => { answers.push('left by the page' + new Error().stack.replace(/\\s+/g, ' ')); return late(exit); };
            document.addEventListener('fullscreenchange', () => answers.push('now ' + (document.fullscreenElement?.id ?? 'none')));
        })()`);
        const fullScreen = `(document.fullscreenElement?.id ?? 'none')`;
        const f11 = () => page.press('F11', 'F11', 122), altEnter = () => page.pressWith(1, 'Enter', 'Enter', 13);
        // [the presses, where full screen ends, answerMs]: with the browser slow, a
        // press before the answer to the one before still turns full screen over once.
        for (const [presses, to, answerMs] of [
            [[f11], 'stage', 0], [[altEnter], 'none', 0], [[altEnter], 'stage', 0], [[f11], 'none', 0],
            [[f11, altEnter], 'none', 300], [[f11], 'stage', 300], [[altEnter, f11], 'stage', 300], [[f11], 'none', 300]]) {
            await page.evaluate(`answerMs = ${answerMs}`);
            for (const press of presses) await press();
            await page.waitFor(`awaitedAnswers === 0 && ${fullScreen} === '${to}'`, 10000, `full screen: ${to}`).catch(async (e) => {
                throw new Error(`${e.message}; the browser's answers: ${await page.evaluate('JSON.stringify(fullScreenAnswers)')}`);
            });
        }

        await page.pressWith(2, 'End', 'End', 35);
        const { trace } = await pageResult(page, 20000);
        assert.deepEqual(trace.filter((e) => e.event === 'key').map((e) => e.ascii), [27], 'only the last Esc reached the show');
    });
});

test('in a browser without full screen, F11 and Alt+Enter stay the browser\'s and the Keys list leaves them out', async () => {
    const fullScreenLine = (await windowKeyList()).find(([, what]) => what === 'full screen');
    assert.ok(fullScreenLine, 'the window has a full-screen key');
    await fixture.browser.withPage(async (page) => {
        await page.send('Page.addScriptToEvaluateOnNewDocument',
            { source: `Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });` });
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 8', until: 6 }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`!document.getElementById('controls').hidden`, 10000, 'the run');
        await page.evaluate(`window.addEventListener('keydown', (e) => { window.taken = e.defaultPrevented; }), 0`);
        await page.press('F11', 'F11', 122);
        assert.equal(await page.evaluate('window.taken'), false, 'the page took F11');
        await page.pressWith(2, 'h', 'KeyH', 72);
        const keys = await page.evaluate(`[...document.querySelectorAll('#keys tr')].map((r) => r.cells[0].textContent)`);
        assert.ok(keys.includes('Ctrl+H') && !keys.includes(fullScreenLine[0]), `the list: ${keys}`);
    });
});
