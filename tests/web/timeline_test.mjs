// ?at= and ?loop in the page against --at and --loop natively: on the
// simulated clock the page lands where the native run lands, with the same
// trace from there (the seek, then the show's events) and the same last
// screen; keys scheduled before the moment are not part of the way there; a
// loop holds the sign-off screen, starts again and counts ?until over both
// passes. On the real clock the way there is quick and
// the run goes on from the moment. An ?at the native program would refuse is
// one line of text. Pause stops the machine clock with the picture kept. Over the
// seek bar a second's picture is the native screen's of that second, shrunk; a
// drag on it shows that picture as the screen on the way and the native
// screen of the moment once there.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { decodePng, pictureDifference } from './png.mjs';
import { describeRun, pageAddress, pageResult, playButton } from './show_runs.mjs';
import { built } from './site.mjs';
import { parseTrace, traceDifference } from './trace.mjs';

const fixture = pageFixture({ native: true });

async function runNativeAt({ cmd, at, loop, until, keys }) {
    const dir = mkdtempSync(join(tmpdir(), 'demo-native-at-'));
    try {
        const args = ['--headless', '--trace', 't.jsonl', '--final', 'final.png'];
        if (at !== undefined) args.push('--at', at);
        if (loop) args.push('--loop');
        if (until !== undefined) args.push('--until', String(until));
        if (keys) args.push('--keys', keys);
        args.push('--', ...cmd.split(' ').filter(Boolean));
        await promisify(execFile)(built.demo, args, { cwd: dir });
        return {
            trace: parseTrace(readFileSync(join(dir, 't.jsonl'), 'utf8')),
            final: decodePng(readFileSync(join(dir, 'final.png'))),
        };
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

const landings = [
    { cmd: '', at: '1:25', until: 88 },
    { cmd: '', at: '4:15' },  // on to the show's own end
    { cmd: 'WARP C', at: '3.5', until: 6 },
    { cmd: 'WARP E', at: '2.5', keys: '2:esc,4:esc' },  // the first Esc is before the moment
    { cmd: 'WARP E', loop: true, until: 70 },
    { cmd: 'NOSOUND', loop: true, at: '3', keys: '4:esc', until: 12 },
];

for (const run of landings) {
    const how = [run.at !== undefined && `at ${run.at}`, run.loop && 'looping'].filter(Boolean).join(', ');
    test(`${how}, ${describeRun(run)}: the native run's trace and last screen`, async () => {
        const native = await runNativeAt(run);
        if (run.at) assert.equal(native.trace[0].event, 'seek', 'the native trace starts with the seek');
        if (run.loop) assert.ok(native.trace.some((e) => e.event === 'loop'), 'the native run looped');
        await fixture.browser.withPage(async (page) => {
            const query = (run.at !== undefined ? `&at=${encodeURIComponent(run.at)}` : '') + (run.loop ? '&loop' : '');
            await page.open(pageAddress(fixture.site.origin, run) + query);
            const web = await pageResult(page, 60000);
            assert.equal(web.title, `demo: ${native.trace.at(-1).event}`);
            const traces = traceDifference(native.trace, web.trace);
            if (traces) assert.fail(`the traces differ at ${traces}`);
            const pictures = pictureDifference(native.final, web.final);
            if (pictures) assert.fail(`the last screens differ: ${pictures}`);
        });
    });
}

test('on the real clock the way to ?at is quick and the run goes on from there', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: '', until: 182 }, { headless: false }) + '&at=3:00&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const started = Date.now();
        const { title, trace } = await pageResult(page, 30000);
        const wallMs = Date.now() - started;
        assert.equal(title, 'demo: until');
        assert.deepEqual([trace[0].event, trace[0].to], ['seek', 180000]);
        assert.ok(trace.every((e) => e.ms >= 180000), 'nothing traced before the moment');
        assert.ok(trace.at(-1).ms >= 182000 && trace.at(-1).ms < 182100, `the run ended at ${trace.at(-1).ms} ms`);
        // Three minutes of show reached in far less: the two seconds from there run in real time.
        assert.ok(wallMs >= 2000 && wallMs < 15000, `the run took ${wallMs} ms of wall time`);
    });
});

test('pause and resume by Ctrl+P, the Pause key and the button: the clock and the canvas stand still', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 7', until: 3 }, { headless: false }) + '&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const started = Date.now();
        const canvas = await page.waitForBox(`document.querySelector('canvas')`, 1000, 'the canvas');
        const pauseButton = `document.getElementById('pause')`;
        const standsStill = async () => {
            await sleep(300);
            const first = decodePng(await page.screenshot(canvas));
            await sleep(700);
            const change = pictureDifference(first, decodePng(await page.screenshot(canvas)));
            assert.equal(change, null, 'the canvas changed while paused');
        };
        await sleep(800);
        await page.pressWith(2, 'p', 'KeyP', 80);
        await standsStill();
        await page.press('Pause', 'Pause', 19);
        await sleep(800);
        await page.click(await page.waitForBox(pauseButton, 1000, 'the Pause button'));
        await standsStill();
        await page.click(await page.waitForBox(pauseButton, 1000, 'the Pause button'));

        const { title, trace } = await pageResult(page, 20000);
        const wallMs = Date.now() - started;
        assert.equal(title, 'demo: until');
        const pauses = trace.flatMap((e, i) => (e.event === 'pause' ? [[e, trace[i + 1]]] : []));
        assert.equal(pauses.length, 2, `two pauses in ${JSON.stringify(trace)}`);
        for (const [pause, next] of pauses) {
            assert.equal(next.event, 'resume', 'nothing happens in the show while paused');
            assert.ok(next.ms - pause.ms < 1, `the machine clock ran ${next.ms - pause.ms} ms while paused`);
        }
        assert.ok(!trace.some((e) => e.event === 'key'), 'no control key reached the show');
        assert.ok(trace.at(-1).ms < 3100, `the run ended at ${trace.at(-1).ms} ms`);
        assert.ok(wallMs > 3000 + 2 * 1000, `the run took ${wallMs} ms of wall time, pauses included`);
    });
});

test('part skips by keys and buttons, the seek bar with its part marks, Ctrl+Home', async () => {
    const native = await runNativeAt({ cmd: '', at: '0', until: 8 });
    const partStarts = native.trace.filter((e) => e.event === 'part_start').map((e) => e.ms);
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: '', until: 8 }, { headless: false }) + '&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.querySelector('#bar .mark')`, 20000, 'the part marks');
        const marks = await page.evaluate(`[...document.querySelectorAll('#bar .mark')].map((m) => Number(m.dataset.ms))`);
        assert.ok(marks.length > 0 && marks.every((ms) => partStarts.some((s) => Math.abs(s - ms) < 1)),
            `the marks ${marks} are where parts start natively (${partStarts})`);
        await sleep(500);
        await page.pressWith(2, 'ArrowRight', 'ArrowRight', 39);  // to the next part
        await sleep(1000);
        await page.pressWith(2, 'ArrowLeft', 'ArrowLeft', 37);  // within 2 s of its start: the part before
        await sleep(1000);
        await page.click(await page.waitForBox(`document.getElementById('next-part')`, 1000, 'the next part button'));
        await sleep(1000);
        const bar = await page.waitForBox(`document.getElementById('bar')`, 1000, 'the seek bar');
        await page.click({ ...bar, width: 0, x: bar.x + bar.width / 4 });
        await sleep(1000);
        await page.pressWith(2, 'Home', 'Home', 36);

        const { title, trace } = await pageResult(page, 30000);
        assert.equal(title, 'demo: until');
        const seeks = trace.filter((e) => e.event === 'seek').map((e) => e.to);
        assert.equal(seeks.length, 5, `five seeks in ${JSON.stringify(trace)}`);
        const expected = [marks[0], 0, marks[0], 8000 / 4, 0];
        seeks.forEach((to, i) => assert.ok(Math.abs(to - expected[i]) < 8000 / bar.width + 1, `seek ${i + 1} went to ${to}, not ${expected[i]}`));
        assert.ok(!trace.some((e) => e.event === 'key'), 'no control key reached the show');
        assert.ok(trace.at(-1).ms >= 8000 && trace.at(-1).ms < 8100, `the run ended at ${trace.at(-1).ms} ms`);
    });
});

test('Play before the course is known: the clock runs at once, the marks and the part skips join when it arrives', async () => {
    await fixture.browser.withPage(async (page) => {
        // The course worker held back until the run has gone on without its course.
        let releaseWorker;
        const workerAsked = new Promise((resolve) => page.on('Fetch.requestPaused', (p) => {
            releaseWorker = () => page.send('Fetch.continueRequest', { requestId: p.requestId });
            resolve();
        }));
        await page.send('Fetch.enable', { patterns: [{ urlPattern: '*course_worker.js' }] });
        await page.open(pageAddress(fixture.site.origin, { cmd: '' }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await workerAsked;
        await page.waitFor(`/^0:0[2-9]$/.test(document.getElementById('clock').textContent)`, 5000, 'the clock counting the show time');
        const marks = `document.querySelectorAll('#bar .mark').length`;
        assert.equal(await page.evaluate(marks), 0, 'no marks before the course is known');
        await releaseWorker();
        await page.waitFor(`${marks} > 0`, 20000, 'the part marks');
        const first = await page.evaluate(`Number(document.querySelector('#bar .mark').dataset.ms)`);
        await page.waitFor(`/^\\d+:\\d\\d \\/ 4:\\d\\d$/.test(document.getElementById('clock').textContent)`, 1000, 'the clock with the end of the show');
        await page.pressWith(2, 'ArrowRight', 'ArrowRight', 39);
        const seek = await page.waitFor(`(document.getElementById('trace').textContent.match(/"event":"seek","to":([\\d.]+)/) ?? [])[1]`, 5000, 'the seek to the next part');
        assert.ok(Math.abs(Number(seek) - first) < 1, `the next part is at ${first} ms, the seek went to ${seek}`);
    });
});

test('the address follows the show without a history entry: a reload resumes there; at the end it names no moment', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP C', until: 4 }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const entries = await page.evaluate('history.length');
        const at = await page.waitFor(`new URLSearchParams(location.search).get('at') === '0:02' && location.href`, 5000, 'the address at 0:02');
        assert.equal(await page.evaluate('history.length'), entries, 'no history entry');
        const { trace } = await pageResult(page, 10000);
        assert.ok(trace.at(-1).ms >= 4000, `the run ended at ${trace.at(-1).ms}`);
        assert.equal(await page.evaluate(`new URLSearchParams(location.search).has('at')`), false, 'no moment after the end');

        await page.open(at);  // as a reload of the address copied at 0:02
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const resumed = await pageResult(page, 10000);
        assert.deepEqual([resumed.trace[0].event, resumed.trace[0].to], ['seek', 2000]);
    });
});

test('Ctrl+L turns looping on and the loop box shows it; the box turns it off again', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP E', keys: '1.5:esc', until: 9 }, { headless: false }) + '&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.getElementById('clock').textContent.includes('/')`, 20000, 'the seek bar');
        await page.pressWith(2, 'l', 'KeyL', 76);
        assert.equal(await page.evaluate(`document.getElementById('loop').checked`), true);
        await page.waitFor(`document.getElementById('trace').textContent.includes('"loop"')`, 15000, 'the loop');
        await page.click(await page.waitForBox(`document.getElementById('loop')`, 1000, 'the loop box'));
        assert.equal(await page.evaluate(`document.getElementById('loop').checked`), false);
        await page.press('Escape', 'Escape', 27);  // ends the second pass, which no longer loops
        const { title, trace } = await pageResult(page, 20000);
        assert.equal(title, 'demo: sign_off');
        const events = trace.map((e) => e.event).filter((e) => ['sign_off', 'quit', 'loop', 'until'].includes(e));
        assert.deepEqual(events, ['sign_off', 'loop', 'sign_off'], 'one loop, then the end of the second pass');
    });
});

// The native screen at `until` s, shrunk to w x h by the mean of the pixels
// each covers: the picture the preview of that second shows.
async function nativePreview(until, w, h) {
    const { final } = await runNativeAt({ cmd: '', until });
    const rgba = Buffer.alloc(w * h * 4);
    for (let y = 0; y < h; ++y) {
        const y0 = Math.floor((y * final.height) / h), y1 = Math.max(y0 + 1, Math.floor(((y + 1) * final.height) / h));
        for (let x = 0; x < w; ++x) {
            const x0 = Math.floor((x * final.width) / w), x1 = Math.max(x0 + 1, Math.floor(((x + 1) * final.width) / w));
            const sum = [0, 0, 0];
            for (let sy = y0; sy < y1; ++sy) {
                for (let sx = x0; sx < x1; ++sx) for (let c = 0; c < 3; ++c) sum[c] += final.rgba[(sy * final.width + sx) * 4 + c];
            }
            for (let c = 0; c < 3; ++c) rgba[(y * w + x) * 4 + c] = Math.floor(sum[c] / ((y1 - y0) * (x1 - x0)));
            rgba[(y * w + x) * 4 + 3] = 255;
        }
    }
    return { width: w, height: h, rgba };
}

// Seconds 3 (the opening picture) and 14 (the first part) of a 30 s course.
test('over the seek bar the time, the part and the picture of the second under the pointer', async () => {
    const untilS = 30;
    await fixture.browser.withPage(async (page) => {
        await page.send('Emulation.setDeviceMetricsOverride', { width: 960, height: 720, deviceScaleFactor: 1, mobile: false });
        await page.open(pageAddress(fixture.site.origin, { cmd: '', until: untilS }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.querySelector('#preview canvas')?.hidden === false`, 20000, 'the previews');
        const bar = await page.waitForBox(`document.getElementById('bar')`, 1000, 'the seek bar');
        const ticks = await page.evaluate(`[...document.querySelectorAll('#bar .mark')].map((m) => [Number(m.dataset.ms), m.title])`);
        const seen = [];
        for (const second of [3, 14]) {
            const ms = second * 1000 + 500;
            await page.send('Input.dispatchMouseEvent',
                { type: 'mouseMoved', x: bar.x + (bar.width * ms) / (untilS * 1000), y: bar.y + bar.height / 2 });
            const label = await page.waitFor(`(() => { const p = document.getElementById('preview');
                return p.checkVisibility() && p.textContent.startsWith('0:${String(second).padStart(2, '0')} ') && p.textContent; })()`,
                2000, `the preview of 0:${second}`);
            const part = ticks.findLast(([at]) => at <= ms)?.[1];
            if (part) assert.equal(label.slice(5), part, 'the part under the pointer');
            const shown = await page.evaluate(`(() => { const c = document.querySelector('#preview canvas');
                return { width: c.width, height: c.height, rgba: [...c.getContext('2d').getImageData(0, 0, c.width, c.height).data] }; })()`);
            const picture = { ...shown, rgba: Buffer.from(shown.rgba) };
            assert.ok(picture.rgba.some((v, i) => i % 4 !== 3 && v > 0), `the picture of 0:${second} is black`);
            const difference = pictureDifference(await nativePreview(second, shown.width, shown.height), picture);
            if (difference) assert.fail(`the picture of 0:${second} is not the native screen's: ${difference}`);
            seen.push(picture);
        }
        assert.notEqual(pictureDifference(seen[0], seen[1]), null, 'the two moments show the same picture');
        await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: bar.x + bar.width / 2, y: bar.y - 200 });
        await page.waitFor(`!document.getElementById('preview').checkVisibility()`, 2000, 'the preview gone with the pointer');
    });
});

// The canvas as a screen of w x h pixels, when it holds that many columns:
// for each screen row, a row of the canvas that lies wholly inside it.
const canvasAsScreen = (w, h) => `(() => {
    const c = document.getElementById('screen');
    if (c.width !== ${w}) return null;
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const rows = [];
    for (let r = 0, y = 0; r < ${h}; ++r) {
        while (y * ${h} < r * c.height) ++y;
        rows.push(...data.subarray(y * c.width * 4, (y + 1) * c.width * 4));
    }
    return { width: ${w}, height: ${h}, rgba: rows };
})()`;
const asPicture = (shown) => ({ ...shown, rgba: Buffer.from(shown.rgba) });

// Held at 4:00 of the full show: the way there from the start is the longest
// the bar has, so its preview shows on the canvas before the landing. In a
// 960 x 900 window the picture is 960 x 720, a whole multiple of the
// screen's and the preview's pixels.
test('a drag on the seek bar scrubs: the preview at once, then the screen of the moment, held until let go', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.send('Emulation.setDeviceMetricsOverride', { width: 960, height: 900, deviceScaleFactor: 1, mobile: false });
        await page.open(pageAddress(fixture.site.origin, { cmd: '' }, { headless: false }) + '&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.querySelector('#preview canvas')?.hidden === false`, 20000, 'the previews');
        const bar = await page.waitForBox(`document.getElementById('bar')`, 1000, 'the seek bar');
        const endS = await page.evaluate(`Number(document.getElementById('bar').getAttribute('aria-valuemax'))`);
        // The first animation frame whose canvas holds the preview's 80 columns, within 10 s.
        await page.evaluate(`window.previewShown = new Promise((resolve) => {
            const look = () => { const p = ${canvasAsScreen(80, 60)}; if (p) resolve(p); else requestAnimationFrame(look); };
            requestAnimationFrame(look);
            setTimeout(() => resolve(null), 10000);
        }), 0`);
        const y = bar.y + bar.height / 2;
        const mouse = (type, x) => page.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
        // One move, so that the only preview on the way is that moment's.
        await mouse('mousePressed', bar.x + bar.width / 10);
        await mouse('mouseMoved', bar.x + (bar.width * 240.5) / endS);
        const shown = await page.evaluate('window.previewShown');
        assert.ok(shown, `no preview on the canvas; the trace: ${await page.evaluate(`document.getElementById('trace').textContent`)}`);
        const preview = asPicture(shown);
        const held = await page.waitFor(`Module._webLanded() && Module._webPreviewMs() < 0 && ${canvasAsScreen(320, 200)}`, 5000, 'the landing');
        const heldAtMs = await page.evaluate('Module._webShowTimeMs()');
        await sleep(500);
        assert.equal(await page.evaluate('Module._webShowTimeMs()'), heldAtMs, 'the clock went on while the bar was held');
        await mouse('mouseReleased', bar.x + (bar.width * 240.5) / endS);
        await page.waitFor(`document.getElementById('trace').textContent.includes('"resume"')`, 5000, 'the run going on');
        const trace = parseTrace(await page.evaluate(`document.getElementById('trace').textContent`));
        const steps = trace.filter((e) => ['pause', 'resume', 'seek'].includes(e.event));
        assert.deepEqual(steps.map((e) => e.event).slice(0, 2), ['pause', 'seek'], JSON.stringify(steps));
        assert.equal(steps.at(-1).event, 'resume', 'the run plays again from the moment let go');
        const to = steps.at(-2).to;
        assert.ok(Math.abs(to - 240500) < (endS * 1000) / bar.width + 1, `held at ${to} ms`);
        assert.ok(Math.abs(steps.at(-1).ms - to) < 1, `it went on at ${steps.at(-1).ms} ms, not where it was held (${to})`);
        const difference = pictureDifference(await nativePreview(Math.floor(to / 1000), 80, 60), preview);
        if (difference) assert.fail(`the canvas on the way is not the preview of ${to} ms: ${difference}`);
        const { final } = await runNativeAt({ cmd: '', until: to / 1000 });
        const landed = pictureDifference(final, asPicture(held));
        if (landed) assert.fail(`the canvas held is not the native screen at ${to} ms: ${landed}`);
    });
});

const message = `(() => { const m = document.getElementById('message'); return m?.checkVisibility() && m.innerText.trim(); })()`;
const refusals = [
    { name: 'an at that is no moment', query: 'at=abc', says: /\bat\b.*abc/ },
    { name: 'seconds of one digit after the colon', query: 'at=1:5', says: /\bat\b.*1:5/ },
    { name: 'an at not before until', query: 'at=10&until=5', says: /\bat\b.*\buntil\b/ },
    { name: 'an at after the run ends', query: 'at=2:00&cmd=WARP%20E', says: /\bat 2:00: the run ends at 0:58$/ },
];

for (const r of refusals) {
    test(`${r.name}: one line of text says so`, async () => {
        await fixture.browser.withPage(async (page) => {
            await page.open(`${fixture.site.origin}/?headless&${r.query}`);
            const text = await page.waitFor(message, 30000, 'the message line');
            assert.doesNotMatch(text, /\n/, 'one line');
            assert.match(text, r.says);
        });
    });
}

// Every control the hosts share, by the names the machine gives (the window's
// tests drive the same list through the runner natively), and the keys the
// BIOS has for Home, End, Page Up and Page Down. WARP C's course: part 13 at
// 0, part 14 at 30528.949 ms, the end at 45288.421 ms (its last second from
// 44288.421 ms). Steps back near the start go to it; steps on and the end go
// no further than the last second, and in it a step on goes nowhere; the
// volume from 100 stays within 100.
test('every shared control through the page, and Home, End, Page Up, Page Down to the show', async () => {
    const scenario = [
        ['louder'], ['quieter'], ['mute'], ['pause'], ['pause'], ['this'], ['restart'], ['back5'], ['back30'], ['loop'], ['next'], ['forward30'],
        ['forward5'], ['end'],
    ];
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP C', until: 46 }, { headless: false }) + '&music=0');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`document.getElementById('clock').textContent.includes('/')`, 20000, 'the seek bar');
        const names = JSON.parse(await page.evaluate(`Module.UTF8ToString(Module._webControlNames())`));
        assert.deepEqual([...names].sort(), [...new Set(scenario.map(([n]) => n))].sort(), 'a step for every control');
        for (const [name] of scenario) {
            const taken = await page.evaluate(`(() => {
                const at = Module._malloc(16);
                Module.stringToUTF8(${JSON.stringify(name)}, at, 16);
                return Module._webControl(at);
            })()`);
            assert.equal(taken, 1, `the machine took ${name}`);
            await sleep(400);
        }
        for (const [key, keyCode] of [['Home', 36], ['End', 35], ['PageUp', 33], ['PageDown', 34]]) {
            await page.press(key, key, keyCode);
        }
        const { title, trace } = await pageResult(page, 40000);
        assert.equal(title, 'demo: until');
        const steps = trace.filter((e) => ['pause', 'resume', 'seek', 'quit', 'loop', 'until'].includes(e.event))
            .map((e) => (e.event === 'seek' ? `seek ${e.to.toFixed(3)}` : e.event));
        assert.deepEqual(steps, ['pause', 'resume', 'seek 0.000', 'seek 0.000', 'seek 0.000', 'seek 0.000', 'seek 30528.949',
            'seek 44288.421', 'seek 44288.421', 'quit', 'loop', 'until']);
        assert.deepEqual(trace.filter((e) => e.event === 'volume').map((e) => [e.percent, e.muted]),
            [[100, false], [90, false], [90, true]]);
        const scans = trace.filter((e) => e.event === 'key').map((e) => [e.ascii, e.scan]);
        assert.deepEqual(scans, [[0, 0x47], [0, 0x4f], [0, 0x49], [0, 0x51]]);
    });
});

test('a screen that waits for ever shows the time played and no end', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, { cmd: 'NOSOUND' }, { headless: false }));
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 30000, 'the course');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        const clock = await page.waitFor(`(() => { const t = document.getElementById('clock').textContent; return t.includes('/') && t; })()`,
            20000, 'the clock');
        assert.match(clock, /^0:0\d \/ no end$/);
        await page.press('Escape', 'Escape', 27);
        assert.equal((await pageResult(page, 20000)).title, 'demo: sign_off');
    });
});
