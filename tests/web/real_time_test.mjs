// The page on the real clock, as a viewer uses it: Play, then Esc 2 s into
// part 7 ends that part and part 8 begins while the canvas keeps moving; Play
// again at the end; keys go to the show and never to the browser; on a 60, 120
// or 144 Hz display each refresh shows a new moment, the moments as evenly
// spaced as the refreshes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { launchBrowser, sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { decodePng, pictureDifference } from './png.mjs';
import { pageAddress, pageResult, playButton } from './show_runs.mjs';

const fixture = pageFixture();

test('Play, Esc at 2 s in part 7: part 8 begins and the canvas changes from frame to frame', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 7', until: 6 }, { headless: false }));
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const started = Date.now();
        await sleep(2000);
        await page.press('Escape', 'Escape', 27);
        await sleep(300);
        // Screenshots of the canvas until one differs from the first (a busy machine may
        // show the same frame twice), all while the run goes on.
        const canvas = await page.waitForBox(`document.querySelector('canvas')`, 1000, 'the canvas');
        const first = decodePng(await page.screenshot(canvas));
        let changed = false;
        for (let i = 0; i < 10 && !changed; ++i) {
            await sleep(100);
            changed = pictureDifference(first, decodePng(await page.screenshot(canvas))) !== null;
        }
        assert.ok(Date.now() - started < 5500, 'the screenshots were taken before the run ended');
        assert.ok(changed, 'the canvas changed within 1 s of screenshots');

        const { title, trace } = await pageResult(page, 20000);
        assert.equal(title, 'demo: until');
        const at = (event, fields = {}) => trace.findIndex((e) => e.event === event && Object.entries(fields).every(([k, v]) => e[k] === v));
        // A key from the keyboard is traced as the BIOS gives it: Esc is ASCII 27, scan code 1.
        const esc = at('key', { ascii: 27, scan: 1 });
        assert.ok(esc >= 0, `Esc is in the trace: ${JSON.stringify(trace)}`);
        assert.ok(trace[esc].ms > 1500 && trace[esc].ms < 3000, `Esc reached the show at ${trace[esc].ms} ms, not about 2000`);
        assert.ok(at('part_start', { part: 7 }) < esc);
        const part8 = at('part_start', { part: 8 });
        assert.ok(part8 > esc, 'part 8 begins after Esc');
        assert.ok(trace[part8].ms - trace[esc].ms < 100, 'part 8 begins as soon as Esc is read');
        assert.deepEqual(trace.at(-1).event, 'until');
    });
});

test('Play again at the end runs the show again from its start', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP C', until: 2 }, { headless: false }));
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const first = await pageResult(page, 20000);
        const again = await page.waitForBox(`[...document.querySelectorAll('button')].find((b) => /play again/i.test(b.textContent))`, 2000, 'the Play again button');
        await page.evaluate(`document.title = 'demo'`);
        await page.click(again);
        const second = await pageResult(page, 20000);
        const events = (trace) => trace.map((e) => `${e.event} ${e.part ?? e.name ?? e.mode ?? ''}`);
        assert.equal(second.title, 'demo: until');
        assert.deepEqual(events(second.trace), events(first.trace));
        assert.ok(second.trace.at(-1).ms >= 2000 && second.trace.at(-1).ms < 2100, `the second run ended at ${second.trace.at(-1).ms} ms`);
    });
});

test('keys go to the show as BIOS keys and never move, scroll or reload the page', async () => {
    const keys = [
        { press: [' ', 'Space', 32, ' '], bios: { ascii: 32, scan: 0x39 } },
        { press: ['Tab', 'Tab', 9], bios: { ascii: 9, scan: 0x0f } },
        { press: ['ArrowDown', 'ArrowDown', 40], bios: { ascii: 0, scan: 0x50 } },
        { press: ['Backspace', 'Backspace', 8], bios: { ascii: 8, scan: 0x0e } },
        { press: ['F5', 'F5', 116], bios: { ascii: 0, scan: 0x3f } },
        { press: ['a', 'KeyA', 65, 'a'], bios: { ascii: 97, scan: 0 } },
    ];
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 7', until: 3 }, { headless: false }));
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await sleep(300);
        const where = `JSON.stringify([document.activeElement?.id, scrollX, scrollY, location.href, performance.getEntriesByType('navigation').length])`;
        const before = await page.evaluate(where);
        for (const { press } of keys) {
            await page.press(...press);
            await sleep(50);
        }
        assert.equal(await page.evaluate(where), before, 'the focus, the scroll position and the address stayed');
        const { title, trace } = await pageResult(page, 20000);
        assert.equal(title, 'demo: until', 'the run went on to its end');
        assert.deepEqual(trace.filter((e) => e.event === 'key').map(({ ascii, scan }) => ({ ascii, scan })), keys.map((k) => k.bios));
    });
});

test('without animation frames (a tab the browser does not draw) the show still keeps the wall clock', async () => {
    await fixture.browser.withPage(async (page) => {
        // The show's waits end on the page's animation frames; here none ever comes.
        await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'window.requestAnimationFrame = () => 0;' });
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 9', until: 3 }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const clicked = Date.now();
        const { title, trace } = await pageResult(page, 20000);
        const took = Date.now() - clicked;
        assert.equal(title, 'demo: until');
        assert.ok(trace.at(-1).ms >= 3000 && trace.at(-1).ms < 3100, `the run ended at ${trace.at(-1).ms} ms`);
        assert.ok(took > 2900 && took < 4500, `3 s of show took ${took} ms of wall time`);
    });
});

// The display's refresh rates: chromium's own 60 Hz frames, and 120 and 144 Hz
// ones sent to the headless shell. WARP 9 draws 150 to 220 pictures a second.
const displays = [{ hz: 60 }, { hz: 120, beginFrames: true }, { hz: 144, beginFrames: true }];
for (const { hz, beginFrames } of displays) {
    test(`at ${hz} Hz each refresh presents a new moment of the show, evenly spaced`, async (t) => {
        const browser = beginFrames ? await launchBrowser([], { beginFrames }) : fixture.browser;
        try {
            await browser.withPage(async (page) => {
                // The show time of each picture drawn on the canvas, and the animation frames.
                await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
                    const shown = (window.presented = []);
                    for (const name of ['drawImage', 'putImageData']) {
                        const draw = CanvasRenderingContext2D.prototype[name];
                        CanvasRenderingContext2D.prototype[name] = function (...args) {
                            if (this.canvas.id === 'screen') shown.push(Module._webFrameMs());
                            return draw.apply(this, args);
                        };
                    }
                    window.animationFrames = 0;
                    const count = () => { ++window.animationFrames; requestAnimationFrame(count); };
                    requestAnimationFrame(count);
                })()` });
                await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 9', until: 6 }, { headless: false }) + '&music=0');
                await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
                await sleep(1500);
                const [frames0, shown0] = await page.evaluate('[animationFrames, presented.length]');
                await sleep(3000);
                const [frames1, shown] = await page.evaluate('[animationFrames, presented]');
                const moments = shown.slice(shown0);
                const frames = frames1 - frames0;
                const period = 1000 / hz;
                const steps = moments.slice(1).map((ms, i) => ms - moments[i]).sort((a, b) => a - b);
                const mean = steps.reduce((a, b) => a + b, 0) / steps.length;
                const spread = Math.sqrt(steps.reduce((a, b) => a + (b - mean) ** 2, 0) / steps.length);
                t.diagnostic(`${moments.length} pictures in ${frames} animation frames; steps of ${mean.toFixed(2)} ms ` +
                    `(sd ${spread.toFixed(2)}), from ${steps[0].toFixed(2)} to ${steps.at(-1).toFixed(2)}, median ${steps[steps.length >> 1].toFixed(2)}`);
                assert.ok(frames > 0.85 * 3 * hz, `${frames} animation frames in 3 s`);
                assert.ok(moments.length >= 0.95 * frames, `${moments.length} pictures in ${frames} animation frames`);
                // 70 Hz pictures on a 60 Hz display would step 14.3 ms and now and then 28.6 (a spread of 5.3 ms).
                assert.ok(Math.abs(mean - period) < 0.1 * period && spread < 3.5, `steps of ${mean.toFixed(2)} ms, spread ${spread.toFixed(2)} ms`);
            }, { frameRate: beginFrames ? hz : 0 });
        } finally {
            if (beginFrames) await browser.close();
        }
    });
}
