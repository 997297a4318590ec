// page_figures.mjs -- the figures bench/web_figures.sh takes in headless
// Chromium; one command per figure, each printing "FIGURE name value" lines
// (and notes for the reader) for the script to put side by side with the
// native ones.
//
//   harness BENCH_DIR BUILD FILTER REPETITIONS
//       runs the wasm timing harness (harness.html) of one build; its RESULT
//       lines are passed on. Served with cross-origin isolation, which gives
//       the page's clock 5 us steps instead of 100 us; the game's page needs
//       no such header.
//   startup PAGE_DIR ROUNDS
//       navigation to the first frame of the title, each round a new
//       profile; and the bytes sent for a whole load with gzip and without.
//   lawn PAGE_DIR SECONDS
//       passes per second on the lawn of a started game at the shipped frame
//       delay. (Chrome's ScriptDuration metric was tried for the page's time
//       per pass: it leaves out the game's wasm resumed by Asyncify, about
//       30 us a pass, so it is not reported.)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { launch, serve } = await import(path.join(here, '../../tests/web/lib.mjs'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function harness(dir, build, filter, repetitions) {
    const server = await serve(dir, {
        headers: {
            'Cross-Origin-Opener-Policy': 'same-origin',
            'Cross-Origin-Embedder-Policy': 'require-corp',
        },
    });
    const browser = await launch({});
    try {
        const page = await browser.context.newPage();
        let done = null;
        const finished = new Promise((resolve) => { done = resolve; });
        page.on('console', (message) => {
            const text = message.text();
            if (text.startsWith('RESULT') || text.startsWith('SKIPPED')) {
                console.log(text);
            }
            if (text.startsWith('DONE')) {
                done();
            }
        });
        page.on('pageerror', (error) => {
            console.error(`harness error: ${error.message}`);
            done();
        });
        page.on('crash', () => {
            console.error('harness error: the page crashed');
            done();
        });
        browser.context.on('close', () => {
            console.error('harness error: the browser went away');
            done();
        });
        const query = new URLSearchParams({ build, filter, repetitions: String(repetitions) });
        await page.goto(`${server.url}harness.html?${query}`);
        const isolated = await page.evaluate(() => self.crossOriginIsolated);
        if (!isolated) {
            console.error('note: the harness page is not cross-origin isolated (coarse clock)');
        }
        await Promise.race([finished, sleep(600000)]);
    } finally {
        await browser.close();
        await server.close();
    }
}

// Waits for the first frame and notes when it came, on the page's clock
// (from the navigation's start).
const FirstFrameProbe = () => {
    const look = () => {
        if (window.tolvane && window.tolvane.frames() > 0) {
            window.__firstFrame = performance.now();
            return;
        }
        requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
};

async function startup(dir, rounds) {
    const times = [];
    const sent = {};
    for (const gzip of [true, false]) {
        const server = await serve(dir, { gzip });
        for (let round = 0; round < (gzip ? rounds : 1); ++round) {
            const browser = await launch({});
            try {
                const page = await browser.context.newPage();
                await page.addInitScript(FirstFrameProbe);
                await page.goto(server.url);
                await page.waitForFunction(() => window.__firstFrame !== undefined, null,
                    { timeout: 60000 });
                if (gzip) {
                    times.push(await page.evaluate(() => window.__firstFrame));
                }
                // Whatever the page goes on to fetch (the music) is part of it.
                await sleep(1500);
            } finally {
                await browser.close();
            }
        }
        sent[gzip ? 'gzip' : 'plain'] = server.served.bytes / (gzip ? rounds : 1);
        await server.close();
    }
    console.log(`FIGURE startup_ms ${median(times).toFixed(0)}`);
    console.log(`NOTE startup rounds ${times.map((t) => t.toFixed(0)).join(' ')}`);
    console.log(`FIGURE transfer_gzip_bytes ${Math.round(sent.gzip)}`);
    console.log(`FIGURE transfer_plain_bytes ${Math.round(sent.plain)}`);
}

async function lawn(dir, seconds) {
    const server = await serve(dir);
    const browser = await launch({ gestureFree: true });
    try {
        const page = await browser.context.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0, null,
            { timeout: 60000 });
        await sleep(1500); // the rest of the pictures, behind the title
        // The title's start area, the menu's start button: a new game (the
        // new profile has no save, so nothing is asked).
        await page.keyboard.press('Enter');
        await sleep(500);
        await page.keyboard.press('Enter');
        await sleep(1500);
        const f0 = await page.evaluate(() => window.tolvane.frames());
        const t0 = Date.now();
        await sleep(seconds * 1000);
        const f1 = await page.evaluate(() => window.tolvane.frames());
        const t1 = Date.now();
        const passes = f1 - f0;
        console.log(`FIGURE lawn_passes_per_second ${(passes / ((t1 - t0) / 1000)).toFixed(1)}`);
    } finally {
        await browser.close();
        await server.close();
    }
}

const [command, ...args] = process.argv.slice(2);
if (command === 'harness') {
    await harness(args[0], args[1], args[2] || '', Number(args[3] || 5));
} else if (command === 'startup') {
    await startup(args[0], Number(args[1] || 5));
} else if (command === 'lawn') {
    await lawn(args[0], Number(args[1] || 10));
} else {
    console.error('usage: node page_figures.mjs harness|startup|lawn ...');
    process.exit(2);
}
