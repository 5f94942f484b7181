// One run of the show, natively (the built program, headless) or in the page,
// each giving its trace and its last screen.
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { decodePng } from './png.mjs';
import { parseTrace } from './trace.mjs';

// A run: { cmd: 'WARP 8', until: 3, keys: '4:esc' }; until and keys optional.
export const describeRun = ({ cmd, until, keys }) =>
    [cmd ? JSON.stringify(cmd) : 'the whole show', until !== undefined && `until ${until}`, keys && `keys ${keys}`].filter(Boolean).join(', ');

// `assets`: a folder to read the pictures from instead of the installed ones.
export async function runNative(demo, { cmd, until, keys }, assets = undefined) {
    const dir = mkdtempSync(join(tmpdir(), 'demo-native-'));
    try {
        const args = ['--headless', '--trace', 't.jsonl', '--final', 'final.png'];
        if (until !== undefined) args.push('--until', String(until));
        if (keys) args.push('--keys', keys);
        if (assets) args.push('--assets', assets, '--assets-only');
        args.push('--', ...cmd.split(' ').filter(Boolean));
        await promisify(execFile)(demo, args, { cwd: dir });
        const png = readFileSync(join(dir, 'final.png'));
        return { trace: parseTrace(readFileSync(join(dir, 't.jsonl'), 'utf8')), png, final: decodePng(png) };
    } finally {
        rmSync(dir, { recursive: true, force: true });
    }
}

// The start screen's Play button, as an expression evaluated in the page.
export const playButton = `[...document.querySelectorAll('button')].find((b) => /^\\s*play\\s*$/i.test(b.textContent))`;

export function pageAddress(origin, { cmd, until, keys }, { headless = true } = {}) {
    const query = [];
    if (headless) query.push('headless');
    query.push(`cmd=${encodeURIComponent(cmd)}`);
    if (until !== undefined) query.push(`until=${until}`);
    if (keys) query.push(`keys=${encodeURIComponent(keys)}`);
    return `${origin}/?${query.join('&')}`;
}

// Waits for the page's run to end (document.title "demo: <last event>") and reads
// its trace and last screen.
export async function pageResult(page, timeoutMs) {
    const title = await page.waitFor(`document.title.startsWith('demo: ') && document.title`, timeoutMs, 'the end of the run');
    const { trace, final } = await page.evaluate(`({
        trace: document.getElementById('trace')?.textContent ?? '',
        final: document.getElementById('final')?.src ?? '' })`);
    const prefix = 'data:image/png;base64,';
    if (!final.startsWith(prefix)) throw new Error(`<img id="final"> holds no PNG data URL: ${final.slice(0, 40)}`);
    const png = Buffer.from(final.slice(prefix.length), 'base64');
    return { title, trace: parseTrace(trace), png, final: decodePng(png) };
}
