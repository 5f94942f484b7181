// When the show's WebAssembly cannot run (missing on the server, damaged, or a
// browser without WebAssembly), the page says so in one line of text instead of
// leaving a blank canvas.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { pageAddress, playButton } from './show_runs.mjs';
import { built, requireBuilt, serveSite } from './site.mjs';

const run = { cmd: 'WARP 8' };
const cases = [
    { name: 'the wasm missing on the server', damage: (wasm) => rmSync(wasm) },
    { name: 'a damaged wasm', damage: (wasm) => writeFileSync(wasm, 'not a WebAssembly module') },
    { name: 'a browser without WebAssembly', beforePage: 'delete globalThis.WebAssembly;' },
];

let browser, scratch, healthyLines;
const sites = new Map();
before(async () => {
    requireBuilt({ native: false });
    browser = await launchBrowser();
    scratch = mkdtempSync(join(tmpdir(), 'demo-load-failure-'));
    for (const c of [{ name: 'healthy' }, ...cases]) {
        let dir = built.webDir;
        if (c.damage) {
            dir = join(scratch, String(sites.size));
            cpSync(built.webDir, dir, { recursive: true });
            const wasm = readdirSync(dir).filter((f) => f.endsWith('.wasm'));
            assert.equal(wasm.length, 1, `one .wasm in build/web, found ${wasm}`);
            c.damage(join(dir, wasm[0]));
        }
        sites.set(c.name, await serveSite(dir));
    }
    // The text a working page shows once it can start the show.
    const page = await browser.newPage();
    await page.open(pageAddress(sites.get('healthy').origin, run, { headless: false }));
    await page.waitForBox(playButton, 20000, 'the Play button');
    healthyLines = new Set(await page.evaluate('document.body.innerText.split("\\n")'));
    await page.close();
});
after(async () => {
    await browser?.close();
    for (const site of sites.values()) await site.close();
    if (scratch) rmSync(scratch, { recursive: true, force: true });
});

for (const c of cases) {
    test(`${c.name}: one line of text says so`, async () => {
        const page = await browser.newPage();
        try {
            if (c.beforePage) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: c.beforePage });
            await page.open(pageAddress(sites.get(c.name).origin, run, { headless: false }));
            const newLines = `document.body.innerText.split('\\n').filter((l) => l.trim() && !${JSON.stringify([...healthyLines])}.includes(l))`;
            // A page may load the show only once Play is pressed: press it if it is there.
            const shown = `${newLines}.length > 0 || ((${playButton})?.checkVisibility() ? 'play' : false)`;
            if ((await page.waitFor(shown, 10000, 'a message or the Play button')) === 'play') {
                await page.click(await page.waitForBox(playButton, 1000, 'the Play button'));
                await page.waitFor(`${newLines}.length > 0`, 10000, 'a message on the page');
            }
            await new Promise((r) => setTimeout(r, 500));
            const lines = await page.evaluate(newLines);
            assert.equal(lines.length, 1, `one line of message, got: ${JSON.stringify(lines)}`);
            assert.match(lines[0], /\w+ \w+/, 'the message is a sentence');
        } finally {
            await page.close();
        }
    });
}
