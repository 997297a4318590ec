// lib.mjs -- what the page's end-to-end test and the web figures share: a
// static server on a loopback port, Debian's Chromium launched headless by
// playwright-core, and pictures compared inside the page.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export const ChromiumPath = process.env.TOLVANE_CHROMIUM || '/usr/bin/chromium';

const MimeTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.jpeg': 'image/jpeg',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.mp3': 'audio/mpeg',
    '.wav': 'audio/wav',
    '.ttf': 'font/ttf',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
    '.ini': 'text/plain; charset=utf-8',
    '.md': 'text/markdown; charset=utf-8',
    '.zip': 'application/zip',
};

export function mimeType(file) {
    return MimeTypes[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// What a static host would compress: text, scripts, wasm and the packed
// files; not pictures, sounds or fonts that are compressed already.
export function compressible(file) {
    const type = mimeType(file);
    return /^text\/|javascript|json|wasm|svg|octet-stream|font\/ttf/.test(type);
}

// Serves root on 127.0.0.1 at a free port, as a plain static host does: no
// special headers unless given (the figures' own harness page asks for
// cross-origin isolation, for a finer clock). With gzip, compressible files
// go out compressed to a client that accepts it. Counts the bytes sent.
export async function serve(root, { headers = {}, gzip = false } = {}) {
    const served = { bytes: 0, requests: 0 };
    const cache = new Map();
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        let name = decodeURIComponent(url.pathname);
        if (name.endsWith('/')) {
            name += 'index.html';
        }
        const file = path.join(root, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
        if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) ||
            !fs.statSync(file).isFile()) {
            response.writeHead(404, { 'Content-Type': 'text/plain' });
            response.end('not found');
            return;
        }
        let body = fs.readFileSync(file);
        const head = { 'Content-Type': mimeType(file), 'Cache-Control': 'no-store', ...headers };
        if (gzip && compressible(file) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
            if (!cache.has(file)) {
                cache.set(file, zlib.gzipSync(body, { level: 6 }));
            }
            body = cache.get(file);
            head['Content-Encoding'] = 'gzip';
        }
        head['Content-Length'] = body.length;
        response.writeHead(200, head);
        response.end(body);
        served.bytes += body.length;
        served.requests += 1;
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}/`,
        served,
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

// Chromium with a new empty profile of its own. gestureFree lets sound start
// without a key or click, for runs that must not depend on one.
export async function launch({ locale = 'zh-CN', gestureFree = false, viewport } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-chromium-'));
    const args = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync',
        `--lang=${locale}`];
    if (gestureFree) {
        args.push('--autoplay-policy=no-user-gesture-required');
    }
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: ChromiumPath, headless: true, args, locale,
        viewport: viewport || { width: 1280, height: 800 },
    });
    return {
        context,
        profile,
        // Kills every renderer process of this browser at once, as a crash
        // would (the browser process itself lives on). Chromium's own
        // Page.crash took the whole browser down with it here.
        killRenderers() {
            for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
                let command = '';
                try {
                    command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
                } catch (e) {
                    continue;
                }
                if (command.includes(profile) && command.includes('--type=renderer')) {
                    try {
                        process.kill(Number(pid), 'SIGKILL');
                    } catch (e) {
                        // gone already
                    }
                }
            }
        },
        async close() {
            await context.close().catch(() => {});
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// ---- pictures, compared in the page (the browser decodes PNG exactly; its
// JPEG decoding differs from the game's by a few levels, which the fuzz takes)

// Installed into every page: helpers that read the game's canvas and the
// game folder's pictures.
export const PageHelpers = () => {
    const decode = async (bytes) => {
        const bitmap = await createImageBitmap(new Blob([bytes]),
            { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    // The picture the game draws at (x, y), as an RGBA picture the size of
    // the window, over the given picture (or black).
    const composite = (under, over, x, y) => {
        const out = new ImageData(new Uint8ClampedArray(under.data), under.width, under.height);
        for (let row = 0; row < over.height; ++row) {
            for (let col = 0; col < over.width; ++col) {
                const tx = x + col, ty = y + row;
                if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
                const s = (row * over.width + col) * 4, d = (ty * out.width + tx) * 4;
                const a = over.data[s + 3];
                for (let c = 0; c < 3; ++c) {
                    out.data[d + c] = Math.floor((out.data[d + c] * (255 - a)) / 255) +
                        Math.floor((over.data[s + c] * a) / 255);
                }
                out.data[d + 3] = 255;
            }
        }
        return out;
    };
    window.__test = {
        // The canvas as it is now: its pixels, and the same as a PNG.
        grab() {
            const canvas = document.getElementById('game');
            const g = canvas.getContext('2d');
            const image = g.getImageData(0, 0, canvas.width, canvas.height);
            window.__test.last = image;
            return canvas.toDataURL('image/png').split(',')[1];
        },
        // A picture of the game folder, placed at (x, y) over the last grab
        // (under: 'grab') or over black; kept as the reference.
        async reference(file, x = 0, y = 0, under = 'black') {
            // The game folder links the read-only pictures from the pack.
            let bytes;
            try {
                bytes = Module.FS.readFile('/game/' + file);
            } catch (e) {
                bytes = Module.FS.readFile('/pack/' + file);
            }
            const picture = await decode(bytes);
            const base = under === 'grab' ? window.__test.last
                : under === 'reference' ? window.__test.ref
                    : new ImageData(1000, 700);
            if (under === 'black') {
                for (let i = 3; i < base.data.length; i += 4) base.data[i] = 255;
            }
            window.__test.ref = composite(base, picture, x, y);
            return [picture.width, picture.height];
        },
        // Percent of the crop's pixels whose largest channel difference from
        // the reference exceeds fuzz percent of the range.
        differs(crop, fuzz) {
            const a = window.__test.last, b = window.__test.ref;
            const [w, h, x0, y0] = crop;
            const limit = (fuzz * 255) / 100;
            let off = 0;
            for (let y = y0; y < y0 + h; ++y) {
                for (let x = x0; x < x0 + w; ++x) {
                    const i = (y * a.width + x) * 4;
                    const d = Math.max(Math.abs(a.data[i] - b.data[i]),
                        Math.abs(a.data[i + 1] - b.data[i + 1]), Math.abs(a.data[i + 2] - b.data[i + 2]));
                    if (d > limit) ++off;
                }
            }
            return (100 * off) / (w * h);
        },
        // The mean colour of a crop of a PNG (a page screenshot), and of the
        // same share of the last grab.
        async meanColours(png, crop) {
            const shot = await decode(fromBase64(png));
            const mean = (image, [w, h, x0, y0]) => {
                const sum = [0, 0, 0];
                for (let y = y0; y < y0 + h; ++y) {
                    for (let x = x0; x < x0 + w; ++x) {
                        const i = (y * image.width + x) * 4;
                        for (let c = 0; c < 3; ++c) sum[c] += image.data[i + c];
                    }
                }
                return sum.map((s) => s / (w * h));
            };
            const g = window.__test.last;
            return [mean(shot, crop), mean(g, [g.width, g.height, 0, 0])];
        },
    };
};
