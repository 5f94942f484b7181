// How often the page's picture changes while the seek bar is dragged, in
// Debian's headless chromium: the full show paused at 1:40 (so that only the
// drag changes the canvas), the course's previews ready, then the pointer (a
// mouse, or a finger on a phone with touch emulation) dragged along the bar
// and back, a step every 14 ms. On every animation frame the page hashes the
// canvas; a change is an update of the main picture (a preview or a landed
// screen).
//   node bench/page_scrub.mjs [MOVES]   (75 a way)
import { launchBrowser, sleep } from '../tests/web/browser.mjs';
import { pageAddress, playButton } from '../tests/web/show_runs.mjs';
import { built, requireBuilt, serveSite } from '../tests/web/site.mjs';

const moves = Number(process.argv[2] ?? 75);
const stepMs = 14;
const screens = [
    { name: '960 x 900, mouse', width: 960, height: 900, scale: 1 },
    { name: '390 x 844 phone, finger', width: 390, height: 844, scale: 3, touch: true },
];

requireBuilt({ native: false });
const site = await serveSite(built.webDir);
const browser = await launchBrowser();

// On every animation frame: the time of each change of the canvas.
const watchCanvas = `window.canvasChanges = []; (() => {
    const canvas = document.getElementById('screen');
    let last = '';
    const look = () => {
        const { width, height } = canvas;
        const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
        let hash = 2166136261;
        for (let i = 0; i < data.length; i += 4) hash = Math.imul(hash ^ data[i] ^ (data[i + 1] << 8) ^ (data[i + 2] << 16), 16777619);
        const key = width + 'x' + height + ':' + hash;
        if (key !== last) canvasChanges.push(performance.now());
        last = key;
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
})(), 0`;

try {
    for (const s of screens) {
        await browser.withPage(async (page) => {
            await page.send('Emulation.setDeviceMetricsOverride', { width: s.width, height: s.height, deviceScaleFactor: s.scale, mobile: !!s.touch });
            if (s.touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
            await page.open(pageAddress(site.origin, { cmd: '' }, { headless: false }) + '&music=0&at=1:40');
            await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
            await page.waitFor(`document.querySelector('#preview canvas')?.hidden === false`, 20000, 'the previews');
            await page.pressWith(2, 'p', 'KeyP', 80);
            await page.waitFor(`document.getElementById('trace').textContent.includes('"pause"')`, 5000, 'the pause');
            if (s.touch) {
                // A tap shows the controls.
                await page.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: s.width / 2, y: s.height / 4 }] });
                await page.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
                await sleep(300);
            }
            const bar = await page.waitForBox(`document.getElementById('bar')`, 2000, 'the seek bar');
            const y = bar.y + bar.height / 2;
            const x0 = bar.x + bar.width / 10, x1 = bar.x + (bar.width * 9) / 10;
            const at = (x) => (s.touch ? { touchPoints: [{ x, y }] } : { x, y, button: 'left', buttons: 1, clickCount: 1 });
            const send = (type, x) => (s.touch
                ? page.send('Input.dispatchTouchEvent', { type, ...(type === 'touchEnd' ? { touchPoints: [] } : at(x)) })
                : page.send('Input.dispatchMouseEvent', { type, ...at(x) }));
            await send(s.touch ? 'touchStart' : 'mousePressed', x0);
            await sleep(100);
            await page.evaluate(watchCanvas);
            const start = await page.evaluate('performance.now()');
            for (const way of [1, 2]) {
                for (let i = 0; i <= moves; ++i) {
                    const f = way === 1 ? i / moves : 1 - i / moves;
                    await send(s.touch ? 'touchMove' : 'mouseMoved', x0 + (x1 - x0) * f);
                    await sleep(stepMs);
                }
            }
            const end = await page.evaluate('performance.now()');
            await send(s.touch ? 'touchEnd' : 'mouseReleased', x0);
            const changes = (await page.evaluate('canvasChanges')).filter((t) => t >= start && t <= end);
            let longest = 0;
            for (let i = 1; i < changes.length; ++i) longest = Math.max(longest, changes[i] - changes[i - 1]);
            const seconds = (end - start) / 1000;
            const seeks = (await page.evaluate(`document.getElementById('trace').textContent`)).split('"seek"').length - 2;
            console.log(`${s.name}: drag of ${seconds.toFixed(2)} s, ${changes.length} updates of the picture, `
                + `${(changes.length / seconds).toFixed(1)} a second, the longest gap ${longest.toFixed(0)} ms; ${seeks} landings`);
        });
    }
} finally {
    await browser.close();
    await site.close();
}
