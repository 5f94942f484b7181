// The canvas on the page: 4:3, centred, and crisp at any window size (a
// phone's too, where the picture fills the width): every
// device pixel away from the edge of a screen pixel shows exactly that screen
// pixel's colour (no blur), whatever the scale. The screen is a headless run's
// held last screen, compared with the page's own PNG of it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { sleep } from './browser.mjs';
import { pageFixture } from './fixture.mjs';
import { decodePng } from './png.mjs';
import { pageAddress, pageResult } from './show_runs.mjs';

const fixture = pageFixture();
const windows = [
    { width: 1920, height: 1080, scale: 1 },
    { width: 800, height: 600, scale: 1 },
    { width: 1000, height: 700, scale: 1 },
    { width: 1280, height: 800, scale: 2 },
    // A phone: the picture fills its width, 1168 device pixels, no whole multiple of the mode's
    // columns, which the compositor stretches nearest-neighbour; it puts a few device pixels
    // inside a screen pixel on its neighbour (300 to 470 of 1,023,168 seen), so up to 0.1 %.
    { width: 390, height: 844, scale: 3, touch: true, offShare: 0.001 },
];
// 320 x 200, 640 x 480 and the 720 x 400 text screen.
const runs = [{ cmd: 'WARP 8', until: 3 }, { cmd: 'WARP 1', until: 7 }, { cmd: 'WARP E', keys: '2:esc' }];

// Device pixels of `shot` not showing their screen pixel of `screen`, and the first of them.
function blurredPixels(shot, screen) {
    const sx = screen.width / shot.width, sy = screen.height / shot.height;
    let count = 0, first = null;
    for (let y = 0; y < shot.height; ++y) {
        // A device pixel across a screen pixel's edge may blend the two; one inside must not.
        const fy = Math.floor(y * sy);
        if (Math.ceil((y + 1) * sy) - fy > 1) continue;
        for (let x = 0; x < shot.width; ++x) {
            const fx = Math.floor(x * sx);
            if (Math.ceil((x + 1) * sx) - fx > 1) continue;
            const got = shot.rgba.readUInt32BE((y * shot.width + x) * 4);
            const want = screen.rgba.readUInt32BE((fy * screen.width + fx) * 4);
            if (got !== want) {
                ++count;
                first ??= `(${x}, ${y}) is ${got.toString(16)}, its screen pixel (${fx}, ${fy}) ${want.toString(16)}`;
            }
        }
    }
    return { count, first, size: `${shot.width}x${shot.height}` };
}

for (const run of runs) {
    for (const w of windows) {
        test(`${run.cmd}${run.keys ? ' to the sign-off' : ` until ${run.until}`} in a ${w.width}x${w.height} window at ${w.scale}x${w.touch ? ', touch' : ''}`, async () => {
            await fixture.browser.withPage(async (page) => {
                await page.send('Emulation.setDeviceMetricsOverride', { width: w.width, height: w.height, deviceScaleFactor: w.scale, mobile: !!w.touch });
                if (w.touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
                await page.open(pageAddress(fixture.site.origin, run));
                const { final } = await pageResult(page, 30000);
                await sleep(200);
                const box = await page.waitForBox(`document.querySelector('canvas')`, 1000, 'the canvas');
                assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `4:3: ${box.width}x${box.height}`);
                assert.ok(Math.abs(box.x + box.width / 2 - w.width / 2) <= 1 && Math.abs(box.y + box.height / 2 - w.height / 2) <= 1, `centred: ${JSON.stringify(box)}`);
                const blurred = blurredPixels(decodePng(await page.screenshot(box)), final);
                const allowed = Math.floor((w.offShare ?? 0) * box.width * box.height * w.scale * w.scale);
                assert.ok(blurred.count <= allowed, `${blurred.count} device pixels of ${blurred.size} are not their screen pixel's colour; the first: ${blurred.first}`);
            });
        });
    }
}
