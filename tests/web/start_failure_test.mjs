// When the page cannot start the show, it says so in one line of text instead of
// leaving a blank canvas: its WebAssembly or one of its scripts missing on the
// server, the WebAssembly damaged, or a browser without WebAssembly; or an
// address whose ?until or ?keys the native program would refuse too. Refused
// after Play, the page offers its start screen back.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pageFixture } from './fixture.mjs';
import { pageAddress, playButton } from './show_runs.mjs';
import { built, serveSite } from './site.mjs';

const run = { cmd: 'WARP 8' };
const cases = [
    { name: 'the wasm missing on the server', damage: (wasm) => rmSync(wasm) },
    { name: 'a damaged wasm', damage: (wasm) => writeFileSync(wasm, 'not a WebAssembly module') },
    { name: 'page.js missing on the server', file: 'page.js', damage: rmSync, names: 'page\\.js' },
    { name: 'a module the page imports missing on the server', file: 'screen.js', damage: rmSync, names: 'screen\\.js' },
    { name: 'a browser without WebAssembly', beforePage: 'delete globalThis.WebAssembly;' },
    { name: 'an until that is no number', query: '&headless&until=abc', names: 'until' },
    { name: 'a negative until', query: '&headless&until=-1', names: 'until' },
    { name: 'keys not of the form SECONDS:KEY', query: '&headless&keys=xyz', names: 'keys' },
];

const fixture = pageFixture();
let scratch;
const sites = new Map();  // the damaged copies' servers, by case
before(async () => {
    scratch = mkdtempSync(join(tmpdir(), 'demo-load-failure-'));
    for (const c of cases.filter((c) => c.damage)) {
        const dir = join(scratch, String(sites.size));
        cpSync(built.webDir, dir, { recursive: true });
        const wasm = readdirSync(dir).filter((f) => f.endsWith('.wasm'));
        assert.equal(wasm.length, 1, `one .wasm in build/web, found ${wasm}`);
        c.damage(join(dir, c.file ?? wasm[0]));
        sites.set(c.name, await serveSite(dir));
    }
});
after(async () => {
    for (const site of sites.values()) await site.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The page's message line (<p id="message">) once it is shown.
const message = `(() => { const m = document.getElementById('message'); return m?.checkVisibility() && m.innerText.trim(); })()`;

for (const c of cases) {
    test(`${c.name}: one line of text says so`, async () => {
        await fixture.browser.withPage(async (page) => {
            if (c.beforePage) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: c.beforePage });
            await page.open(pageAddress((sites.get(c.name) ?? fixture.site).origin, run, { headless: false }) + (c.query ?? ''));
            const text = await page.waitFor(message, 10000, 'the message line');
            assert.doesNotMatch(text, /\n/, 'one line');
            assert.match(text, /\w+ \w+/, 'a sentence');
            if (c.names) assert.match(text, new RegExp(`\\b${c.names}\\b`), `it names ${c.names}`);
            assert.equal(await page.evaluate(`!!(${playButton})?.checkVisibility()`), false, 'no Play button that cannot play');
        });
    });
}

test('an address the machine refuses, after Play: the message and the start screen back, without the refused moment', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(pageAddress(fixture.site.origin, run, { headless: false }) + '&at=abc&music=0');
        await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
        assert.match(await page.waitFor(message, 10000, 'the message line'), /\bat\b.*abc/);
        await page.click(await page.waitForBox(`document.getElementById('back')`, 1000, 'the way back to the start screen'));
        assert.equal(await page.evaluate(`location.search.includes('at=')`), false, 'the address no longer asks for the moment');
        await page.click(await page.waitForBox(playButton, 1000, 'the Play button again'));
        await page.waitFor(`document.getElementById('clock').textContent.startsWith('0:01')`, 5000, 'the show running');
        assert.equal(await page.evaluate(`!!document.getElementById('message').checkVisibility()`), false, 'the message gone');
    });
});
