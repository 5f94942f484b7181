// The page's layout on phones, tablets and desktop windows, run on the real
// clock: the picture uses a touch screen's width in portrait and its height in
// a landscape wider than 4:3, and nothing stays over it (Play again, Full screen); the seek bar
// is as easy to hit in a small window and on a phone as at 960 x 720, with the
// marks of parts close together apart; a tap shows the controls, whose Esc and
// Space reach the show.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { pageAddress, pageResult, playButton } from './show_runs.mjs';

const fixture = pageFixture();

const phone = { width: 390, height: 844, scale: 3, touch: true };
const windows = [
    phone,
    { width: 844, height: 390, scale: 3, touch: true },
    { width: 1024, height: 768, scale: 2, touch: true },
    { width: 640, height: 480, scale: 1 },
    { width: 960, height: 720, scale: 1 },
    { width: 1920, height: 1080, scale: 1 },
];
const named = (w) => `${w.width}x${w.height}${w.touch ? ' touch' : ''}`;

async function emulate(page, w) {
    await page.send('Emulation.setDeviceMetricsOverride', { width: w.width, height: w.height, deviceScaleFactor: w.scale, mobile: !!w.touch });
    if (w.touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
}

const box = (element) => `(() => { const r = ${element}.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; })()`;
const overlap = (a, b) => Math.max(0, Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x)) * Math.max(0, Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y));

for (const w of windows) {
    test(`${named(w)}: the picture's size, and at the sign-off Play again and Full screen beside it, not over it`, async () => {
        await fixture.browser.withPage(async (page) => {
            await emulate(page, w);
            await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP E', keys: '1:esc' }, { headless: false }) + '&music=0');
            await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
            await pageResult(page, 20000);
            const picture = await page.evaluate(box(`document.getElementById('screen')`));
            if (w.touch && w.width < w.height) assert.ok(Math.abs(picture.width - w.width) <= 1, `the picture is ${picture.width} px wide`);
            if (w.touch && w.width > w.height * 4 / 3) assert.ok(Math.abs(picture.height - w.height) <= 1, `the picture is ${picture.height} px high`);
            for (const id of ['again', 'fullscreen']) {
                const button = await page.waitForBox(`document.getElementById('${id}')`, 2000, id);
                assert.equal(overlap(button, picture), 0, `${id} ${JSON.stringify(button)} over the picture ${JSON.stringify(picture)}`);
                assert.ok(button.x >= 0 && button.y >= 0 && button.x + button.width <= w.width && button.y + button.height <= w.height, `${id} inside the window`);
            }
        });
    });
}

// The bar and its marks while the whole show plays, with the controls shown.
async function barOf(page, w) {
    await emulate(page, w);
    await page.open(pageAddress(fixture.site.origin, { cmd: '' }, { headless: false }) + '&music=0');
    await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
    await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
    await page.waitFor(`document.querySelector('#bar .mark')`, 20000, 'the part marks');
    return page.evaluate(`({ bar: ${box(`document.getElementById('bar')`)},
        marks: [...document.querySelectorAll('#bar .mark')].map((m) => ${box('m')}) })`);
}

test('the bar at 640 x 480 and on a phone: at least as tall and as wide as at 960 x 720, every mark apart from the next', async () => {
    const reference = await fixture.browser.withPage((page) => barOf(page, { width: 960, height: 720, scale: 1 }));
    for (const w of [{ width: 640, height: 480, scale: 1 }, phone]) {
        const { bar, marks } = await fixture.browser.withPage((page) => barOf(page, w));
        assert.ok(bar.height >= Math.max(28, reference.bar.height), `${named(w)}: the bar is ${bar.height} px high`);
        assert.ok(bar.width >= reference.bar.width, `${named(w)}: the bar is ${bar.width} px wide, at 960x720 ${reference.bar.width}`);
        for (let i = 1; i < marks.length; ++i) {
            const [a, b] = [marks[i - 1], marks[i]];
            const apart = b.x - (a.x + a.width) >= 1 || b.y >= a.y + a.height + 1 || a.y >= b.y + b.height + 1;
            assert.ok(apart, `${named(w)}: marks ${i} and ${i + 1} touch: ${JSON.stringify([a, b])}`);
            assert.ok(a.width >= 2 && a.height >= 10, `${named(w)}: mark ${i} is ${a.width}x${a.height}`);
        }
    }
});

async function tap(page, { x, y, width, height }) {
    const at = { x: x + width / 2, y: y + height / 2 };
    await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('on a phone a tap shows the controls, and their Space and Esc reach the show', async () => {
    await fixture.browser.withPage(async (page) => {
        await emulate(page, phone);
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 7', until: 5 }, { headless: false }) + '&music=0');
        await tap(page, await page.waitForBox(playButton, 20000, 'the Play button'));
        await sleep(3500);  // the controls hide again after 3 s
        const shown = `getComputedStyle(document.getElementById('controls')).opacity === '1'`;
        assert.equal(await page.evaluate(shown), false, 'the controls hidden');
        await tap(page, await page.waitForBox(`document.getElementById('screen')`, 1000, 'the picture'));
        await page.waitFor(shown, 1000, 'the controls shown');
        await tap(page, await page.waitForBox(`document.querySelector('.show-key[data-key=space]')`, 1000, 'Space'));
        await tap(page, await page.waitForBox(`document.querySelector('.show-key[data-key=esc]')`, 1000, 'Esc'));
        const { trace } = await pageResult(page, 10000);
        const keys = trace.filter((e) => e.event === 'key').map(({ ascii, scan }) => ({ ascii, scan }));
        assert.deepEqual(keys, [{ ascii: 32, scan: 0x39 }, { ascii: 27, scan: 1 }]);
        const esc = trace.findIndex((e) => e.event === 'key' && e.ascii === 27);
        assert.ok(trace.findIndex((e) => e.event === 'part_start' && e.part === 8) > esc, 'Esc ended part 7');
    });
});
