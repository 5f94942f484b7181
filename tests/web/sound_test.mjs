// The page's music on the real clock: it plays with the show, at the show's
// time, and fades out over 1.5 s when the run ends; NOSOUND and ?music=0 are
// silent; the volume keys and controls set its level through the run. A
// script run before the page's own notes what the page asks of Web Audio:
// each buffer source started, each linear ramp of a gain, and each gain set.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageFixture } from './fixture.mjs';
import { pageAddress, pageResult, playButton } from './show_runs.mjs';

const audioProbe = `(() => {
    const log = (window.audioLog = []);
    let context = null;
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, ...rest) {
        context = this.context;
        log.push({ what: 'start', at: performance.now(), now: context.currentTime, when, offset, duration: this.buffer?.duration });
        return start.call(this, when, offset, ...rest);
    };
    const value = Object.getOwnPropertyDescriptor(AudioParam.prototype, 'value');
    Object.defineProperty(AudioParam.prototype, 'value', { ...value, set(v) {
        log.push({ what: 'gain', value: v });
        value.set.call(this, v);
    } });
    const ramp = AudioParam.prototype.linearRampToValueAtTime;
    AudioParam.prototype.linearRampToValueAtTime = function (value, endTime) {
        log.push({ what: 'ramp', at: performance.now(), now: context?.currentTime, value, endTime });
        return ramp.call(this, value, endTime);
    };
})()`;

const cases = [
    { run: { cmd: 'WARP 8', until: 3 }, music: true },
    { run: { cmd: 'NOSOUND', until: 2 }, music: false },
    { run: { cmd: 'WARP 8', until: 2 }, query: '&music=0', music: false },
];

const fixture = pageFixture();

for (const { run, query = '', music } of cases) {
    test(`${run.cmd}${query && ', ?' + query.slice(1)}: ${music ? 'the music plays with the show and fades at its end' : 'silent'}`, async () => {
        await fixture.browser.withPage(async (page) => {
            await page.send('Page.addScriptToEvaluateOnNewDocument', { source: audioProbe });
            await page.open(pageAddress(fixture.site.origin, run, { headless: false }) + query);
            await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
            await pageResult(page, 20000);
            const log = await page.evaluate('window.audioLog');
            const starts = log.filter((e) => e.what === 'start');
            if (!music) {
                assert.deepEqual(starts, [], 'no sound started');
                return;
            }
            assert.equal(starts.length, 1, `one source started: ${JSON.stringify(log)}`);
            const [start] = starts;
            assert.ok(start.duration > 60, `the source is the show's music (${start.duration} s)`);
            const fade = log.find((e) => e.what === 'ramp' && e.value === 0 && e.at > start.at);
            assert.ok(fade, `a fade to silence at the end: ${JSON.stringify(log)}`);
            assert.ok(Math.abs(fade.endTime - fade.now - 1.5) < 0.02, `the fade lasts ${fade.endTime - fade.now} s`);
            // In step: where the music is when the run ends, from where it started and the audio clock.
            const heard = start.offset + (fade.now - Math.max(start.when, start.now));
            assert.ok(Math.abs(heard - run.until) < 0.25, `at the end of ${run.until} s of show the music was ${heard.toFixed(3)} s in`);
        });
    });
}

// Each of the window's volume keys and the page's buttons: what the run makes
// of it (the trace's volume event), the gain heard and the controls showing it.
test('Ctrl+Up, Ctrl+Down, Ctrl+M, Mute and the slider set the music through the run', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.send('Page.addScriptToEvaluateOnNewDocument', { source: audioProbe });
        await page.open(pageAddress(fixture.site.origin, { cmd: 'WARP 8', until: 12 }, { headless: false }));
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        await page.waitFor(`window.audioLog.some((e) => e.what === 'start')`, 10000, 'the music');
        const gains = `window.audioLog.filter((e) => e.what === 'gain').map((e) => e.value)`;
        const slideTo = (value) => page.evaluate(
            `(() => { const v = document.getElementById('volume'); v.value = ${value}; v.dispatchEvent(new Event('input')); })()`);
        const mute = await page.waitForBox(`document.getElementById('mute')`, 1000, 'the mute button');
        const steps = [
            { what: 'Ctrl+Down', act: () => page.pressWith(2, 'ArrowDown', 'ArrowDown', 40), percent: 90, muted: false },
            { what: 'Ctrl+M', act: () => page.pressWith(2, 'm', 'KeyM', 77), percent: 90, muted: true },
            { what: 'Ctrl+Up', act: () => page.pressWith(2, 'ArrowUp', 'ArrowUp', 38), percent: 100, muted: false },
            { what: 'the slider', act: () => slideTo(40), percent: 40, muted: false },
            { what: 'Mute', act: () => page.click(mute), percent: 40, muted: true },
            { what: 'Mute again', act: () => page.click(mute), percent: 40, muted: false },
            { what: 'Ctrl+Down', act: () => page.pressWith(2, 'ArrowDown', 'ArrowDown', 40), percent: 30, muted: false },
        ];
        for (const [i, step] of steps.entries()) {
            await step.act();
            await page.waitFor(`${gains}.length > ${i}`, 5000, `the gain after ${step.what}`);
            const shown = await page.evaluate(`({
                gain: ${gains}[${i}],
                slider: Number(document.getElementById('volume').value),
                pressed: document.getElementById('mute').getAttribute('aria-pressed'),
                label: document.getElementById('mute').textContent })`);
            assert.deepEqual(shown, {
                gain: step.muted ? 0 : step.percent / 100, slider: step.percent, pressed: String(step.muted),
                label: step.muted ? 'Unmute' : 'Mute',
            }, step.what);
        }
        const { trace } = await pageResult(page, 20000);
        const volumes = trace.filter((e) => e.event === 'volume');
        assert.deepEqual(volumes.map(({ ms, ...rest }) => rest),
            steps.map(({ percent, muted }) => ({ event: 'volume', percent, muted })));
        assert.ok(!trace.some((e) => e.event === 'key'), 'no volume key reached the show');
    });
});
