// A browser and the built page's server for one test file: started before its
// tests, stopped after them.
import { after, before } from 'node:test';
import { launchBrowser } from './browser.mjs';
import { built, requireBuilt, serveSite } from './site.mjs';

// `native`: the tests also run the native program. Returns { browser, site },
// filled in once the tests start.
export function pageFixture({ native = false } = {}) {
    const fixture = {};
    before(async () => {
        requireBuilt({ native });
        fixture.browser = await launchBrowser();
        fixture.site = await serveSite(built.webDir);
    });
    after(async () => {
        await fixture.browser?.close();
        await fixture.site?.close();
    });
    return fixture;
}
