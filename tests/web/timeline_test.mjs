// ?at= in the page against --at natively: on the simulated clock the page lands
// where the native run lands, with the same trace from there (the seek, then
// the show's events) and the same last screen; keys scheduled before the moment
// are not part of the way there. On the real clock the way there is quick and
// the run goes on from the moment. An ?at the native program would refuse is
// one line of text.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { pageFixture } from './fixture.mjs';
import { decodePng, pictureDifference } from './png.mjs';
import { describeRun, pageAddress, pageResult, playButton } from './show_runs.mjs';
import { built } from './site.mjs';
import { parseTrace, traceDifference } from './trace.mjs';

const fixture = pageFixture({ native: true });

async function runNativeAt({ cmd, at, until, keys }) {
    const dir = mkdtempSync(join(tmpdir(), 'demo-native-at-'));
    try {
        const args = ['--headless', '--trace', 't.jsonl', '--final', 'final.png', '--at', at];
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
];

for (const run of landings) {
    test(`at ${run.at}, ${describeRun(run)}: the native run's trace and last screen`, async () => {
        const native = await runNativeAt(run);
        assert.equal(native.trace[0].event, 'seek', 'the native trace starts with the seek');
        await fixture.browser.withPage(async (page) => {
            await page.open(pageAddress(fixture.site.origin, run) + `&at=${encodeURIComponent(run.at)}`);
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
