// What a reload of the page costs against its first load, in Debian's headless
// chromium with its cache on, served from build/web by the project's own server:
// each time the page is opened, Play pressed and 5 s of the show run with music,
// and every response counted as received (status, bytes on the wire with headers).
//   node bench/page_reload.mjs
import { launchBrowser, sleep } from '../tests/web/browser.mjs';
import { pageAddress, playButton } from '../tests/web/show_runs.mjs';
import { built, requireBuilt, serveSite } from '../tests/web/site.mjs';

requireBuilt({ native: false });
const site = await serveSite(built.webDir);
const browser = await launchBrowser();

// The responses of one load: { url, status, bytes }.
async function load(page, open) {
    const files = new Map(), wire = new Map();
    const stops = [
        page.on('Network.responseReceived', (p) => p.response.url.startsWith('http')
            && files.set(p.requestId, { url: p.response.url.replace(site.origin, ''), status: p.response.status, bytes: 0 })),
        // The status as it came over the wire: a revalidated file is reported as the
        // cached 200, with the server's 304 only here.
        page.on('Network.responseReceivedExtraInfo', (p) => wire.set(p.requestId, p.statusCode)),
        page.on('Network.loadingFinished', (p) => { const f = files.get(p.requestId); if (f) f.bytes = p.encodedDataLength; }),
    ];
    await open();
    await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
    await sleep(5000);
    for (const stop of stops) stop();
    return [...files].map(([id, f]) => ({ ...f, status: wire.get(id) ?? f.status }));
}

function report(what, files) {
    const statuses = new Map();
    for (const f of files) statuses.set(f.status, (statuses.get(f.status) ?? 0) + 1);
    const total = files.reduce((sum, f) => sum + f.bytes, 0);
    console.log(`== ${what}: ${total} bytes in ${files.length} responses (${[...statuses].map(([s, n]) => `${n} x ${s}`).join(', ')})`);
    for (const f of files) console.log(`${String(f.bytes).padStart(9)} ${f.status} ${f.url}`);
}

try {
    await browser.withPage(async (page) => {
        await page.send('Network.enable');
        const address = pageAddress(site.origin, { cmd: '' }, { headless: false });
        report('first load', await load(page, () => page.open(address)));
        report('reload', await load(page, () => page.send('Page.reload')));
        report('opened again', await load(page, () => page.open(address)));
    });
} finally {
    await browser.close();
    await site.close();
}
