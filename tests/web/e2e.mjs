// e2e.mjs -- the page end to end in headless Chromium, served from a loopback
// port as a plain static host serves it:
//   the loading bar, then the title (its canvas and the page's layout
//   checked); no sound before the first key, the title music after it;
//   by keys to the menu and a game that takes over a save; ten volleys; the
//   pause panel, silent; the menu; the save, its question and its answer, and
//   the screen that ends the game; every file of the save written;
//   a reload, whose load question takes over exactly the saved set;
//   the tab closed or crashed right after the save was confirmed, at several
//   delays: the next start finds the five files all old or all new;
//   the title in English, from the browser's languages and from the title's
//   button.
// Every canvas grab is compared with the picture the game should show, and
// kept as a PNG in the work folder; any console error or page error fails.
//
// usage: node e2e.mjs PAGE_DIR WORK_DIR
import fs from 'node:fs';
import path from 'node:path';

const [pageDir, workDir] = process.argv.slice(2);
if (!pageDir || !workDir) {
    console.error('usage: node e2e.mjs PAGE_DIR WORK_DIR');
    process.exit(2);
}
if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
    console.error(`FAIL: no page at ${pageDir} (build the web build first)`);
    process.exit(1);
}
if (!fs.existsSync(new URL('./node_modules/playwright-core/package.json', import.meta.url))) {
    console.error('FAIL: playwright-core is not installed in tests/web: run scripts/setup --test ' +
        '(or npm ci --prefix tests/web)');
    process.exit(1);
}
const { launch, PageHelpers, serve } = await import('./lib.mjs');
fs.rmSync(workDir, { recursive: true, force: true });
fs.mkdirSync(workDir, { recursive: true });

const Background = 'RESOURCE/IMG/IMG_BACKGROUND';
const EnglishBackground = 'RESOURCE/lang/en/IMG/IMG_BACKGROUND';
const SaveFiles = ['User_Sun.ini', 'User_KillNumber.ini', 'User_PeaClass.ini',
    'User_CherryBomb.ini', 'User_Life.ini'];
const Journal = 'User_Progress.journal';
const started = Date.now();
const problems = [];

function fail(message) {
    throw new Error(message);
}
function ok(message) {
    console.log(`ok: ${message} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page that fails the test on any console error or uncaught exception.
async function newPage(context) {
    const page = await context.newPage();
    page.on('console', (message) => {
        if (message.type() === 'error') {
            problems.push(`console error: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    // The browser's own question when a game would be lost by leaving: kept
    // for the test to look at, and answered "leave" unless the test stays.
    page.on('dialog', (dialog) => {
        page.dialogsSeen = (page.dialogsSeen || []).concat(dialog.type());
        (dialog.type() === 'beforeunload' && page.stayOnLeave ? dialog.dismiss() : dialog.accept())
            .catch(() => {});
    });
    await page.addInitScript(PageHelpers);
    // The loading bar's widths as the files come, seen before the canvas shows.
    await page.addInitScript(() => {
        window.__loading = [];
        document.addEventListener('DOMContentLoaded', () => {
            const bar = document.getElementById('loading-bar');
            const box = document.getElementById('loading');
            if (!bar || !box) return;
            new MutationObserver(() => {
                if (!box.hidden) window.__loading.push(bar.style.width);
            }).observe(bar, { attributes: true });
        });
    });
    return page;
}
function checkProblems() {
    if (problems.length > 0) {
        fail(problems.join('\n'));
    }
}

let shots = 0;
// Grabs the canvas until its crop matches the reference (drawn by
// setReference in the page) within maxPercent, for at most `seconds`. Keeps
// the last grab as NAME.png.
async function expectLike(page, what, name, crop, fuzz, maxPercent, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    let share = 100;
    let png = null;
    do {
        png = await page.evaluate(() => window.__test.grab());
        share = await page.evaluate(([c, f]) => window.__test.differs(c, f), [crop, fuzz]);
        if (share <= maxPercent) break;
        await sleep(150);
    } while (Date.now() < until);
    fs.writeFileSync(path.join(workDir, `${String(++shots).padStart(2, '0')}-${name}.png`),
        Buffer.from(png, 'base64'));
    if (share > maxPercent) {
        fail(`${what}: ${share.toFixed(1)}% of the pixels differ (allowed ${maxPercent}%), see ${name}.png`);
    }
    ok(`${what} (${share.toFixed(1)}% differ)`);
}
// A grab that must differ from the reference: a question over the screen.
async function expectUnlike(page, what, name, crop, fuzz, minPercent, seconds = 10) {
    const until = Date.now() + seconds * 1000;
    let share = 0;
    let png = null;
    do {
        png = await page.evaluate(() => window.__test.grab());
        share = await page.evaluate(([c, f]) => window.__test.differs(c, f), [crop, fuzz]);
        if (share >= minPercent) break;
        await sleep(150);
    } while (Date.now() < until);
    fs.writeFileSync(path.join(workDir, `${String(++shots).padStart(2, '0')}-${name}.png`),
        Buffer.from(png, 'base64'));
    if (share < minPercent) {
        fail(`${what}: only ${share.toFixed(1)}% of the pixels differ (at least ${minPercent}% expected), see ${name}.png`);
    }
    ok(`${what} (${share.toFixed(1)}% differ)`);
}
const reference = (page, file, x = 0, y = 0, under = 'black') =>
    page.evaluate(([f, a, b, u]) => window.__test.reference(f, a, b, u), [file, x, y, under]);

// Keys in turn, a delay apart (the game takes at most one a pass).
async function keys(page, delay, ...names) {
    for (const name of names) {
        await page.keyboard.press(name);
        await sleep(delay);
    }
}

// The highest output level over a stretch of time.
async function loudest(page, ms) {
    let level = 0;
    for (const until = Date.now() + ms; Date.now() < until; await sleep(50)) {
        level = Math.max(level, await page.evaluate(() => window.tolvane.audioLevel()));
    }
    return level;
}

const files = (page) => page.evaluate(() => window.tolvane.files());
const putSave = (page, values) => page.evaluate(async ([names, texts]) => {
    for (let i = 0; i < names.length; ++i) {
        await window.tolvane.putFile(names[i], texts[i]);
    }
}, [SaveFiles, values]);

// Navigation to the title: the page, the loading bar, the canvas.
async function openTitle(page, url, what = 'title screen', name = 'title') {
    await page.goto(url);
    await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0,
        null, { timeout: 30000 });
    await reference(page, `${Background}/Start.png`);
    await expectLike(page, what, name, [1000, 700, 0, 0], 3, 1);
}

// The menu, by keys: the title's start area has the focus.
async function toMenu(page) {
    await keys(page, 300, 'Enter');
    await reference(page, `${Background}/MainPage.png`);
    await expectLike(page, 'main menu', 'menu', [1000, 700, 0, 0], 3, 1);
}

// From a game to the menu: E pauses, Right and Enter take the panel's menu
// button; then the menu's save button, Down, Right, Right, and Enter.
async function pauseToMenuAndAskSave(page, checks) {
    await keys(page, 400, 'e');
    if (checks) {
        await checks();
    }
    await keys(page, 250, 'ArrowRight', 'Enter');
    await reference(page, `${Background}/MainPage.png`);
    await expectLike(page, 'the menu from the pause panel', 'menu-again', [1000, 700, 0, 0], 3, 1);
    await keys(page, 200, 'ArrowDown', 'ArrowRight', 'ArrowRight', 'Enter');
    await expectUnlike(page, 'the save question over the menu', 'save-question',
        [1000, 700, 0, 0], 3, 2);
}

// The lawn below the strip, with sprites on it.
async function expectLawn(page, what, name) {
    await reference(page, `${Background}/background1.jpg`, 0, 100);
    await expectLike(page, what, name, [1000, 600, 0, 100], 8, 10);
}

async function main() {
    const server = await serve(pageDir);
    let browser = await launch({ locale: 'zh-CN' });
    try {
        const { context } = browser;
        let page = await newPage(context);

        // ---- loading, the title, the page's layout
        await openTitle(page, server.url);
        const widths = await page.evaluate(() => window.__loading);
        if (!widths.some((w) => parseFloat(w) > 0 && parseFloat(w) < 100)) {
            fail(`the loading bar showed no progress before the title: ${JSON.stringify(widths)}`);
        }
        ok(`the loading bar moved before the title (${widths.length} steps)`);
        const box = await page.locator('#game').boundingBox();
        const viewport = page.viewportSize();
        if (Math.abs(box.width * 700 - box.height * 1000) > 1000 || box.x < 0 || box.y < 0 ||
            box.x + box.width > viewport.width || box.y + box.height > viewport.height ||
            box.height < viewport.height * 0.7) {
            fail(`the canvas is shown at ${JSON.stringify(box)} in a ${JSON.stringify(viewport)} page`);
        }
        const pagePng = (await page.screenshot()).toString('base64');
        fs.writeFileSync(path.join(workDir, `${String(++shots).padStart(2, '0')}-page.png`),
            Buffer.from(pagePng, 'base64'));
        const inset = 4;
        const [shown, drawn] = await page.evaluate(([png, crop]) => window.__test.meanColours(png, crop),
            [pagePng, [Math.floor(box.width) - 2 * inset, Math.floor(box.height) - 2 * inset,
                Math.ceil(box.x) + inset, Math.ceil(box.y) + inset]]);
        if (shown.some((v, c) => Math.abs(v - drawn[c]) > 6)) {
            fail(`the page shows the canvas in other colours (${shown}) than it holds (${drawn})`);
        }
        ok(`the page shows the title at ${Math.round(box.width)}x${Math.round(box.height)}, proportions kept`);

        // ---- the sound starts at the first key: the title music
        const before = await loudest(page, 500);
        if (before > 0.001) {
            fail(`sound before any key or click (level ${before})`);
        }
        await keys(page, 100, 'x');
        const title = await loudest(page, 3000);
        if (title < 0.01) {
            fail(`no title music after the first key (level ${title.toFixed(4)})`);
        }
        ok(`the title music sounds after the first key (level ${title.toFixed(3)}; ${before} before it)`);

        // ---- a game that takes over a save, ten volleys, the pause, the save
        // The seeded files end in a newline, which the game reads but never
        // writes: a file the save rewrote is told from one it left.
        const seeded = ['900\n', '118\n', '0\n', '3\n', '100000\n'];
        await putSave(page, seeded);
        await toMenu(page);
        await keys(page, 300, 'Enter');
        await reference(page, `${Background}/MainPage.png`);
        await expectUnlike(page, 'the load question at the game start', 'load-question',
            [1000, 700, 0, 0], 3, 2);
        await keys(page, 300, 'Enter');
        await expectLawn(page, 'the lawn of the game that took over the save', 'lawn');
        // Closing the tab in a game asks the browser's own question; staying
        // keeps the game going.
        page.stayOnLeave = true;
        await page.close({ runBeforeUnload: true });
        await sleep(500);
        if (page.isClosed() || !(page.dialogsSeen || []).includes('beforeunload')) {
            fail(`closing the tab in a game asked nothing (dialogs: ${page.dialogsSeen})`);
        }
        page.stayOnLeave = false;
        ok('closing the tab in a game asks the browser\'s "leave the page?" question');
        const framesBefore = await page.evaluate(() => window.tolvane.frames());
        for (let i = 0; i < 10; ++i) {
            await keys(page, 120, 'j');
        }
        await sleep(300);
        await reference(page, `${Background}/background1.jpg`, 0, 100);
        await expectUnlike(page, 'peas in flight right of the shooter', 'volleys',
            [600, 90, 380, 300], 8, 1);
        const gameLevel = await loudest(page, 800);
        if (gameLevel < 0.01) {
            fail(`no game music (level ${gameLevel.toFixed(4)})`);
        }
        const passes = (await page.evaluate(() => window.tolvane.frames())) - framesBefore;
        ok(`ten volleys fired; ${passes} frames shown meanwhile; game music level ${gameLevel.toFixed(3)}`);
        await pauseToMenuAndAskSave(page, async () => {
            await page.evaluate(() => window.__test.grab());
            await reference(page, `${Background}/PauseBG.png`, 300, 300, 'grab');
            // The panel is blended over the last frame, which the grab holds:
            // the grab is taken again a moment later, with the panel.
            await sleep(300);
            await expectLike(page, 'the pause panel', 'pause', [376, 250, 300, 300], 6, 3);
            await sleep(400);
            const paused = await loudest(page, 1000);
            if (paused > 0.002) {
                fail(`sound while paused (level ${paused.toFixed(4)})`);
            }
            ok(`silent while paused (level ${paused.toFixed(4)})`);
        });
        await keys(page, 300, 'Enter'); // save: yes
        await expectUnlike(page, 'the saved notice', 'saved-notice', [1000, 700, 0, 0], 3, 2);
        await keys(page, 300, 'Enter');
        await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
        ok('save and quit ended in the page\'s screen that offers to play again');
        const saved = await files(page);
        const values = SaveFiles.map((f) => saved[f]);
        if (values.some((v, i) => v === undefined || v === seeded[i] || !/^-?\d+$/.test(v))) {
            fail(`the save did not rewrite all five files: ${JSON.stringify(values)}`);
        }
        const [sun, kills, , , life] = values.map(Number);
        if (sun === 900 || kills < 118 || life < 99990 || life > 100000 || saved[Journal] !== undefined) {
            fail(`the saved set is not the game played: ${JSON.stringify(values)}, journal ${saved[Journal]}`);
        }
        ok(`saved ${SaveFiles.map((f, i) => `${f}=${values[i]}`).join(' ')}`);

        // ---- a reload; the load question takes over the saved set
        await page.click('#again-button');
        await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0,
            null, { timeout: 30000 });
        await reference(page, `${Background}/Start.png`);
        await expectLike(page, 'the title after the reload', 'title-reloaded', [1000, 700, 0, 0], 3, 1);
        const kept = await files(page);
        if (SaveFiles.some((f, i) => kept[f] !== values[i])) {
            fail(`the reload did not keep the saved set: ${JSON.stringify(SaveFiles.map((f) => kept[f]))}`);
        }
        await toMenu(page);
        await keys(page, 300, 'Enter');
        await reference(page, `${Background}/MainPage.png`);
        await expectUnlike(page, 'the load question after the reload', 'load-question-reloaded',
            [1000, 700, 0, 0], 3, 2);
        await keys(page, 300, 'Enter');
        await expectLawn(page, 'the lawn of the loaded game', 'lawn-loaded');
        await pauseToMenuAndAskSave(page);
        await keys(page, 300, 'Enter', 'Enter');
        await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
        const again = await files(page);
        if (SaveFiles.some((f, i) => again[f] !== values[i])) {
            fail(`the loaded game saved ${JSON.stringify(SaveFiles.map((f) => again[f]))}, ` +
                `not the set it loaded ${JSON.stringify(values)}`);
        }
        ok('the load question after the reload took over the whole saved set');
        checkProblems();

        // ---- the tab closed, or its renderer crashed, right after the save
        // was confirmed: the next start finds the five files all old or all new
        const outcomes = [];
        for (const [delay, how] of [[0, 'close'], [40, 'crash'], [1000, 'close']]) {
            const old = ['500\n', '240\n', '0\n', '1\n', '50000\n'];
            await page.goto(server.url);
            await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0,
                null, { timeout: 30000 });
            await putSave(page, old);
            await reference(page, `${Background}/Start.png`);
            await expectLike(page, `title (${how} after ${delay} ms)`, 'title-again', [1000, 700, 0, 0], 3, 1);
            await keys(page, 400, 'Enter', 'Enter', 'Enter'); // title, menu, load: yes
            await expectLawn(page, 'the lawn of the loaded game', 'lawn-again');
            await keys(page, 120, 'j', 'j', 'j');
            await pauseToMenuAndAskSave(page);
            await page.keyboard.press('Enter');
            await sleep(delay);
            if (how === 'crash') {
                const crashed = new Promise((resolve) => page.once('crash', resolve));
                browser.killRenderers();
                await crashed;
            }
            await page.close({ runBeforeUnload: false }).catch(() => {});
            // A new tab starts the game.
            page = await newPage(context);
            await page.goto(server.url);
            await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0,
                null, { timeout: 30000 });
            const after = await files(page);
            const texts = SaveFiles.map((f) => after[f]);
            const allOld = texts.every((t, i) => t === old[i]);
            const allNew = texts.every((t, i) => t !== undefined && t !== old[i] && /^-?\d+$/.test(t));
            if (!(allOld || allNew) || after[Journal] !== undefined) {
                fail(`a ${how} ${delay} ms after the save left a mixed set: ` +
                    `${JSON.stringify(texts)}, journal ${JSON.stringify(after[Journal])}`);
            }
            outcomes.push(`${how} after ${delay} ms: ${allOld ? 'old' : 'new'} set`);
        }
        if (!outcomes.some((o) => o.endsWith('new set'))) {
            fail(`no closed tab kept the new set, even a second after the save: ${outcomes.join('; ')}`);
        }
        ok(`whole sets after a closed or crashed tab: ${outcomes.join('; ')}`);
        checkProblems();

        // ---- English: the title's language button (Up, then Enter)
        await reference(page, `${Background}/Start.png`);
        await expectLike(page, 'the title before the language button', 'title-zh', [1000, 700, 0, 0], 3, 1);
        await keys(page, 300, 'ArrowUp', 'Enter');
        await reference(page, `${EnglishBackground}/Start.png`);
        await expectLike(page, 'the title in English after the language button', 'title-en-button',
            [1000, 700, 0, 0], 3, 1.5);
        checkProblems();
        await browser.close();

        // ---- English from the browser's languages, in a fresh profile
        browser = await launch({ locale: 'en-US', gestureFree: true });
        page = await newPage(browser.context);
        await page.goto(server.url);
        await page.waitForFunction(() => window.tolvane && window.tolvane.frames() > 0,
            null, { timeout: 30000 });
        await reference(page, `${EnglishBackground}/Start.png`);
        await expectLike(page, 'the title in English for an English browser', 'title-en',
            [1000, 700, 0, 0], 3, 1);
        await keys(page, 300, 'Enter');
        await reference(page, `${EnglishBackground}/MainPage.png`);
        await expectLike(page, 'the menu in English', 'menu-en', [1000, 700, 0, 0], 3, 1);
        checkProblems();
    } finally {
        await browser.close();
        await server.close();
    }
    console.log(`PASS: the page end to end in ${((Date.now() - started) / 1000).toFixed(1)} s; ` +
        `screenshots in ${workDir}`);
}

main().catch((error) => {
    console.log(`FAIL: ${error.message}`);
    if (problems.length) console.log(problems.join('\n'));
    process.exit(1);
});
