// The page measured in Debian's headless chromium (the web figures of
// docs/performance.md), served from build/web by the project's own server:
//   1. the whole show ?headless: show time over wall time from opening the page;
//   2. a real-time run of WARP 9 after Play, its controls shown and updating:
//      CPU time of chromium's renderer, GPU and audio processes over wall time,
//      beside a bare page that only redraws a CSS-scaled 320 x 200 canvas 60
//      times a second at the same size, and the same bare page storing as many
//      rows as the page stores (the same run of the bench, in turns);
//   3. the same run under the performance trace: the longest tasks;
//   4. the first frame after opening the page;
//   5. everything the page downloads for a run with music, as served (gzip);
//   6. the course mapped while the start screen waits (from opening the page),
//      and a seek: Play with ?at= the last second, until 10 ms after it.
//   [SECTIONS=2,6] node bench/web_bench.mjs [RUNS]   (default 3; the median, best and worst)
// The browser's window is WINDOW (default 1920,1080, a full-HD desktop): the
// canvas's size sets much of the cost of a real-time run.
import { launchBrowser, sleep } from '../tests/web/browser.mjs';
import { pageAddress, pageResult, playButton } from '../tests/web/show_runs.mjs';
import { built, requireBuilt, serveSite } from '../tests/web/site.mjs';

const runs = Number(process.argv[2] || 3);
// SECTIONS=2,6: only those.
const wanted = (n) => !process.env.SECTIONS || process.env.SECTIONS.split(',').includes(String(n));
const spread = (values, unit, digits = 1, higherIsBetter = false) => {
    const v = [...values].sort((a, b) => (higherIsBetter ? b - a : a - b));
    return `median ${v[(v.length - 1) >> 1].toFixed(digits)}${unit} (best ${v[0].toFixed(digits)}, worst ${v.at(-1).toFixed(digits)}, ${v.length} runs)`;
};

requireBuilt({ native: false });
const site = await serveSite(built.webDir);
const windowSize = process.env.WINDOW || '1920,1080';
const browser = await launchBrowser([`--window-size=${windowSize}`]);

// Opens a real-time run and presses Play as soon as it is there.
async function playRealTime(page, run) {
    await page.open(pageAddress(site.origin, run, { headless: false }));
    await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
}

try {
    if (wanted(1)) {
        console.log('== 1. the whole show, ?headless');
        const factors = [];
        for (let i = 0; i < runs; ++i) {
            await browser.withPage(async (page) => {
                const start = performance.now();
                await page.open(pageAddress(site.origin, { cmd: '' }));
                const { trace } = await pageResult(page, 600000);
                const wall = (performance.now() - start) / 1000;
                const show = trace.at(-1).ms / 1000;
                console.log(`show ${show.toFixed(1)} s in ${wall.toFixed(2)} s of wall time: ${(show / wall).toFixed(0)} x real time`);
                factors.push(show / wall);
            });
        }
        console.log(`times real time: ${spread(factors, ' x', 0, true)}`);
    }

    if (wanted(2)) {
        console.log(`== 2. real-time WARP 9, controls shown, against a bare canvas: CPU of the page's processes (10 s from 2 s after Play; window ${windowSize})`);
        const counted = (type) => type === 'renderer' || type === 'GPU' || /audio/i.test(type);
        const cpuByType = async () => {
            const { processInfo } = await browser.send('SystemInfo.getProcessInfo');
            const byType = new Map();
            for (const p of processInfo) byType.set(p.type, (byType.get(p.type) ?? 0) + p.cpuTime);
            return byType;
        };
        // A 320 x 200 canvas shown at the show's canvas size, new pixels on every
        // animation frame; with `rows`, the same pixels stored as that many rows
        // (each a copy of the row it lies in), the size the page stores to give
        // every screen row the same height.
        const bareCanvas = (width, height, rows = 200) => `(() => {
            document.body.style.cssText = 'margin: 0; background: #000; display: flex; align-items: center; justify-content: center; height: 100vh';
            const canvas = document.body.appendChild(document.createElement('canvas'));
            canvas.width = 320;
            canvas.height = ${rows};
            canvas.style.cssText = 'width: ${width}px; height: ${height}px; image-rendering: pixelated';
            const context = canvas.getContext('2d', { alpha: false });
            const image = context.createImageData(320, ${rows});
            const stored = new Uint32Array(image.data.buffer);
            const pixels = ${rows} === 200 ? stored : new Uint32Array(320 * 200);
            const draw = (time) => {
                const shift = Math.floor(time / 16);
                for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xff000000 | ((i + shift) * 2654435761 >>> 8);
                if (pixels !== stored) {
                    for (let y = 0; y < ${rows}; ++y) {
                        const from = Math.floor((y * 200) / ${rows}) * 320;
                        stored.set(pixels.subarray(from, from + 320), y * 320);
                    }
                }
                context.putImageData(image, 0, 0);
                requestAnimationFrame(draw);
            };
            requestAnimationFrame(draw);
        })()`;
        const cpuShare = async (page) => {
            await sleep(2000);
            const before = await cpuByType(), start = performance.now();
            await sleep(10000);
            const after = await cpuByType(), wall = (performance.now() - start) / 1000;
            let total = 0;
            const parts = [];
            for (const [type, cpu] of after) {
                const used = cpu - (before.get(type) ?? 0);
                if (counted(type)) total += used;
                parts.push(`${type} ${(100 * used / wall).toFixed(1)} %${counted(type) ? '' : ' (not counted)'}`);
            }
            const canvas = await page.evaluate(`(() => {
                const c = document.querySelector('canvas'), box = c.getBoundingClientRect();
                return box.width + 'x' + box.height + ' on the page, ' + c.width + 'x' + c.height + ' stored';
            })()`);
            return { share: 100 * total / wall, said: `canvas ${canvas}: ${parts.join(', ')}` };
        };
        const shares = [], bare = [], ratios = [], sameRows = [], sameRowsRatios = [];
        for (let i = 0; i < runs; ++i) {
            let size, rows;
            await browser.withPage(async (page) => {
                await playRealTime(page, { cmd: 'WARP 9' });
                // The controls kept shown: a pointer move each second, as a viewer's.
                await page.evaluate(`setInterval(() => document.getElementById('stage').dispatchEvent(new PointerEvent('pointermove')), 1000)`);
                const { share, said } = await cpuShare(page);
                size = await page.evaluate(`(() => { const r = document.querySelector('canvas').getBoundingClientRect(); return [r.width, r.height]; })()`);
                rows = await page.evaluate(`document.querySelector('canvas').height`);
                const shown = await page.evaluate(`getComputedStyle(document.getElementById('controls')).opacity`);
                console.log(`the page: ${share.toFixed(1)} % of one core (controls' opacity ${shown}; ${said})`);
                shares.push(share);
            });
            await browser.withPage(async (page) => {
                await page.open('about:blank');
                await page.evaluate(bareCanvas(...size));
                const { share, said } = await cpuShare(page);
                console.log(`bare canvas: ${share.toFixed(1)} % of one core (${said})`);
                bare.push(share);
            });
            ratios.push(shares.at(-1) / bare.at(-1));
            await browser.withPage(async (page) => {
                await page.open('about:blank');
                await page.evaluate(bareCanvas(...size, rows));
                const { share, said } = await cpuShare(page);
                console.log(`bare canvas storing the page's ${rows} rows: ${share.toFixed(1)} % of one core (${said})`);
                sameRows.push(share);
            });
            sameRowsRatios.push(shares.at(-1) / sameRows.at(-1));
        }
        console.log(`the page, renderer + GPU + audio: ${spread(shares, ' %')} of one core`);
        console.log(`bare canvas: ${spread(bare, ' %')} of one core`);
        console.log(`the page over the bare canvas: ${spread(ratios, ' x', 2)}`);
        console.log(`bare canvas storing the page's rows: ${spread(sameRows, ' %')} of one core`);
        console.log(`the page over that canvas: ${spread(sameRowsRatios, ' x', 2)}`);
    }

    if (wanted(3)) {
        console.log('== 3. real-time WARP 9 under the performance trace (10 s from 2 s after Play)');
        await browser.withPage(async (page) => {
            await playRealTime(page, { cmd: 'WARP 9' });
            await sleep(2000);
            const events = [];
            const stop = browser.listen((m) => { if (m.method === 'Tracing.dataCollected') events.push(...m.params.value); });
            const complete = new Promise((resolve) => {
                const off = browser.listen((m) => { if (m.method === 'Tracing.tracingComplete') { off(); resolve(); } });
            });
            await browser.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline'] }, transferMode: 'ReportEvents' });
            await sleep(10000);
            await browser.send('Tracing.end');
            await complete;
            stop();
            const processes = new Map(), threads = new Map();
            for (const e of events) {
                if (e.ph === 'M' && e.name === 'process_name') processes.set(e.pid, e.args.name);
                if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
            }
            const longest = new Map();
            let over = 0;
            for (const e of events) {
                const process = processes.get(e.pid), thread = threads.get(`${e.pid}:${e.tid}`);
                if (e.ph !== 'X' || e.name !== 'RunTask' || !/^(Renderer|GPU Process)$/.test(process) || thread === 'PerfettoTrace') continue;
                const where = `${process} / ${thread ?? e.tid}`;
                longest.set(where, Math.max(longest.get(where) ?? 0, e.dur / 1000));
                if (e.dur > 16000) ++over;
            }
            for (const [where, ms] of [...longest].sort((a, b) => b[1] - a[1]).slice(0, 6)) console.log(`longest task ${ms.toFixed(2)} ms in ${where}`);
            console.log(`tasks over 16 ms in the renderer and GPU processes: ${over}`);
        });
    }

    if (wanted(4)) {
        console.log('== 4. the first frame after opening the page (WARP 9, Play clicked as soon as it shows)');
        // Marks in the page's own clock (0 = navigation start): the Play button shown,
        // the click, and the first picture drawn on the show's canvas.
        const probe = `(() => {
            const marks = (window.benchMarks = {});
            for (const name of ['drawImage', 'putImageData']) {
                const draw = CanvasRenderingContext2D.prototype[name];
                CanvasRenderingContext2D.prototype[name] = function (...args) {
                    if (marks.frame === undefined && this.canvas.id === 'screen') marks.frame = performance.now();
                    return draw.apply(this, args);
                };
            }
            addEventListener('click', () => { marks.click ??= performance.now(); }, true);
            new MutationObserver(() => {
                if (marks.play === undefined && document.getElementById('play')?.checkVisibility()) marks.play = performance.now();
            }).observe(document, { subtree: true, childList: true, attributes: true });
        })()`;
        const firstFrames = [], userFirstFrames = [];
        for (let i = 0; i < runs; ++i) {
            await browser.withPage(async (page) => {
                await page.send('Network.setCacheDisabled', { cacheDisabled: true });
                await page.send('Page.addScriptToEvaluateOnNewDocument', { source: probe });
                await playRealTime(page, { cmd: 'WARP 9' });
                const marks = await page.waitFor('window.benchMarks.frame !== undefined && window.benchMarks', 10000, 'the first frame');
                console.log(`Play shown at ${marks.play.toFixed(0)} ms, clicked at ${marks.click.toFixed(0)} ms, first frame at ${marks.frame.toFixed(0)} ms`);
                firstFrames.push(marks.frame);
                userFirstFrames.push(marks.play + marks.frame - marks.click);
            });
        }
        console.log(`first frame after opening the page: ${spread(firstFrames, ' ms', 0)}`);
        console.log(`the same without the wait for the click (Play shown + click to frame): ${spread(userFirstFrames, ' ms', 0)}`);
    }

    if (wanted(5)) {
        console.log('== 5. downloaded for a real-time run with music, as served');
        await browser.withPage(async (page) => {
            const files = new Map();
            page.on('Network.responseReceived', (p) => p.response.url.startsWith('http') && files.set(p.requestId, { url: p.response.url, encoding: p.response.headers['Content-Encoding'] ?? p.response.headers['content-encoding'] ?? 'none', bytes: 0, decoded: 0 }));
            page.on('Network.dataReceived', (p) => { const f = files.get(p.requestId); if (f) f.decoded += p.dataLength; });
            page.on('Network.loadingFinished', (p) => { const f = files.get(p.requestId); if (f) f.bytes = p.encodedDataLength; });
            await page.send('Network.enable');
            await page.send('Network.setCacheDisabled', { cacheDisabled: true });
            await playRealTime(page, { cmd: '' });
            await sleep(5000);
            let total = 0, decoded = 0;
            for (const f of files.values()) {
                console.log(`${String(f.bytes).padStart(9)} bytes (${f.decoded} decoded, ${f.encoding}) ${f.url.replace(site.origin, '')}`);
                total += f.bytes;
                decoded += f.decoded;
            }
            console.log(`total ${(total / 1e6).toFixed(2)} MB on the wire (${(decoded / 1e6).toFixed(2)} MB decoded) in ${files.size} files`);
        });
    }

    if (wanted(6)) {
        console.log('== 6. the course mapped, and a seek to the last second (?at=260.3, real clock, no music)');
        const mapped = [], seeks = [];
        for (let i = 0; i < runs; ++i) {
            await browser.withPage(async (page) => {
                const opened = performance.now();
                await page.open(pageAddress(site.origin, { cmd: '', until: 260.31 }, { headless: false }) + '&at=260.3&music=0');
                await page.waitFor(`document.documentElement.dataset.course === 'mapped'`, 30000, 'the course');
                const mappedMs = performance.now() - opened;
                await page.click(await page.waitForBox(playButton, 20000, 'the Play button'));
                const clicked = performance.now();
                const { title } = await pageResult(page, 30000);
                const seekMs = performance.now() - clicked;
                console.log(`course mapped ${mappedMs.toFixed(0)} ms after opening; Play to the end of the run (${title}) ${seekMs.toFixed(0)} ms`);
                mapped.push(mappedMs);
                seeks.push(seekMs);
            });
        }
        console.log(`course mapped: ${spread(mapped, ' ms', 0)}`);
        console.log(`seek to 260.3 s and 10 ms of show: ${spread(seeks, ' ms', 0)}`);
    }
} finally {
    await browser.close();
    await site.close();
}
