// The page against the native program: for each run, the same last screen pixel
// for pixel and the same trace event for event (times within 1 ms), on the
// simulated clock (?headless). Every part is drawn by the same arithmetic in
// both builds, so each part code 7 s in, and the whole show to its end, are
// runs of their own. An unknown command line is the full show, as natively. A
// picture missing from the server ends as natively with that picture missing:
// in the sign-off screen, the error traced.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pageFixture } from './fixture.mjs';
import { pictureDifference } from './png.mjs';
import { describeRun, pageAddress, pageResult, runNative } from './show_runs.mjs';
import { built, serveSite } from './site.mjs';
import { traceDifference } from './trace.mjs';

const runs = [
    { cmd: 'WARP 8', until: 3 },
    { cmd: 'WARP C', until: 5 },
    { cmd: 'WARP E', until: 10 },
    { cmd: 'NOSOUND', keys: '4:esc', until: 8 },
    { cmd: 'FIZZBANG', until: 3 },
    { cmd: 'WARP E', keys: '2:esc' },
    { cmd: 'WARP E', without: 'ARTDI012.PCX' },
    { cmd: 'NO SUCH PART', until: 8 },
    { cmd: '' },
    ...[...'123456789ABCD'].map((code) => ({ cmd: `WARP ${code}`, until: 7 })),
];

const fixture = pageFixture({ native: true });
let damaged;
before(async () => {
    // One copy of the page and one of the installed pictures, each without the picture.
    const scratch = mkdtempSync(join(tmpdir(), 'demo-missing-'));
    const without = runs.find((r) => r.without).without;
    const assets = join(scratch, 'assets');
    cpSync(built.assetDir, assets, { recursive: true, filter: (p) => !p.endsWith(`/${without}`) });
    cpSync(built.webDir, join(scratch, 'web'), { recursive: true, filter: (p) => !p.endsWith(`/${without}`) });
    damaged = { scratch, assets, site: await serveSite(join(scratch, 'web')) };
});
after(async () => {
    await damaged?.site.close();
    if (damaged) rmSync(damaged.scratch, { recursive: true, force: true });
});

for (const run of runs) {
    const name = describeRun(run) + (run.without ? `, ${run.without} missing` : '');
    test(name, async () => {
        const native = await runNative(built.demo, run, run.without && damaged.assets);
        await fixture.browser.withPage(async (page) => {
            await page.open(pageAddress((run.without ? damaged.site : fixture.site).origin, run));
            const web = await pageResult(page, 60000);
            const last = native.trace.at(-1).event;
            assert.equal(web.title, `demo: ${last}`);
            if (run.without) {
                assert.equal(last, 'sign_off');
                assert.ok(native.trace.some((e) => e.event === 'error' && e.what.includes(run.without)), 'the native run traced the error');
            }
            const traces = traceDifference(native.trace, web.trace);
            if (traces) assert.fail(`the traces differ at ${traces}`);
            const pictures = pictureDifference(native.final, web.final);
            if (pictures) {
                const keep = mkdtempSync(join(tmpdir(), 'demo-web-final-'));
                writeFileSync(join(keep, 'native.png'), native.png);
                writeFileSync(join(keep, 'page.png'), web.png);
                assert.fail(`the last screens differ: ${pictures} (both in ${keep})`);
            }
        });
    });
}
