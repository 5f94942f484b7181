// The start screen: it loads without a failed request or a console error (its
// icon included), groups its menu, and its panel suits the window: readable on
// a full-HD screen, within a phone's.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { pageFixture } from './fixture.mjs';
import { playButton } from './show_runs.mjs';

const fixture = pageFixture();

test('nothing fails to load, the icon included', async () => {
    await fixture.browser.withPage(async (page) => {
        const failed = [];
        page.on('Network.responseReceived', (p) => { if (p.response.status >= 400) failed.push(`${p.response.status} ${p.response.url}`); });
        page.on('Network.loadingFailed', (p) => failed.push(`${p.errorText} ${p.requestId}`));
        page.on('Log.entryAdded', (p) => { if (p.entry.level === 'error') failed.push(p.entry.text); });
        await page.send('Network.enable');
        await page.send('Log.enable');
        await page.open(`${fixture.site.origin}/`);
        await page.waitForBox(playButton, 20000, 'the Play button');
        await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 20000, 'the course');
        const icon = await page.evaluate(`(async () => {
            const response = await fetch(document.querySelector('link[rel=icon]').href);
            const bitmap = await createImageBitmap(await response.blob());
            return [response.status, bitmap.width, bitmap.height];
        })()`);
        assert.deepEqual(icon, [200, 32, 32]);
        assert.deepEqual([...failed, ...page.problems], []);
    });
});

test('the menu: the whole show, then the parts, the screens and the messages in groups', async () => {
    await fixture.browser.withPage(async (page) => {
        await page.open(`${fixture.site.origin}/`);
        await page.waitForBox(playButton, 20000, 'the Play button');
        const menu = await page.evaluate(`[...document.getElementById('menu').children].map((c) =>
            c.tagName === 'OPTGROUP' ? { group: c.label, entries: [...c.children].map((o) => o.value) } : c.value)`);
        assert.equal(menu[0], '', 'the whole show first');
        const groups = Object.fromEntries(menu.slice(1).map((g) => [g.group, g.entries]));
        assert.deepEqual(Object.keys(groups), ['Parts', 'Screens', 'Messages']);
        assert.deepEqual(groups.Parts, [...'123456789ABCDE'].map((code) => `WARP ${code}`));
        assert.deepEqual(groups.Screens, ['NOSOUND']);
        assert.ok(groups.Messages.length > 10 && groups.Messages.every((cmd) => cmd !== '' && !cmd.startsWith('WARP')), `the messages: ${groups.Messages}`);
    });
});

const windows = [
    { width: 1920, height: 1080, least: 0.28 },  // a share of the window's width at least
    { width: 960, height: 720, least: 0.4 },
    { width: 390, height: 844, least: 0.9, mobile: true },
];
for (const w of windows) {
    test(`the start panel in a ${w.width}x${w.height} window: at least ${Math.round(w.least * 100)} % of its width, all of it inside`, async () => {
        await fixture.browser.withPage(async (page) => {
            await page.send('Emulation.setDeviceMetricsOverride', { width: w.width, height: w.height, deviceScaleFactor: 1, mobile: !!w.mobile });
            await page.open(`${fixture.site.origin}/`);
            await page.waitForBox(playButton, 20000, 'the Play button');
            const panel = await page.waitForBox(`document.getElementById('start')`, 1000, 'the start panel');
            assert.ok(panel.width >= w.least * w.width, `${panel.width} px wide`);
            assert.ok(panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= w.width && panel.y + panel.height <= w.height, JSON.stringify(panel));
        });
    });
}
