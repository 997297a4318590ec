// page.js -- the page around the game: the canvas the window picture is put
// into, the player's keys, mouse and pads gathered for the game's thread, the
// texts drawn with the served font, the sound's output, the notices, the
// settings editor, the saves' export and import, and the `tolvane` object for
// tests and curious players.
//
// The game runs as one blocking loop that gives the page its turn at every
// flush, sleep and wait (Asyncify). Nothing here calls into the game from an
// event handler: what the player does is queued, and the game takes it at its
// next turn, so the game's code never runs in the middle of another of its
// own calls.
'use strict';

(function () {
    const GameFolder = '/game';
    // What the page reads and writes of the game folder: its own files only,
    // not the links to the read-only pictures, sounds and manual.
    const KeptOutOfSaves = new Set(['RESOURCE', 'manual']);

    // ---- the events the game's thread takes at its next turn

    const Ev = {
        Press: 1, Other: 2, KitKey: 3, Move: 4, LeftDown: 5, LeftUp: 6, Focus: 7, Fullscreen: 9,
        PadPlugged: 20, PadUnplugged: 21, PadButton: 22, PadStick: 23,
    };
    const queue = [];
    let wake = null;
    function post(type, a = 0, b = 0, c = 0) {
        // A queue the game has stopped reading (it ended, or hangs) must not
        // grow without bound.
        if (queue.length < 4096) {
            queue.push([type, a, b, c]);
        }
        if (wake) {
            const w = wake;
            wake = null;
            w();
        }
    }

    // ---- the canvas

    let canvas = null;
    let context = null;
    let frames = 0;
    let pictureWidth = 0;
    let pictureHeight = 0;

    // The canvas is shown as large as the stage allows with its proportions
    // kept, in whole CSS pixels; its drawing buffer stays the picture.
    function fitCanvas() {
        if (!canvas || pictureWidth <= 0) {
            return;
        }
        const stage = document.getElementById('stage');
        const full = document.fullscreenElement === stage;
        const room = stage.getBoundingClientRect();
        const w = Math.max(1, full ? window.innerWidth : room.width);
        const h = Math.max(1, full ? window.innerHeight : room.height);
        let shownW = w;
        let shownH = h;
        if (w * pictureHeight > h * pictureWidth) {
            shownW = Math.floor((h * pictureWidth) / pictureHeight);
        } else {
            shownH = Math.floor((w * pictureHeight) / pictureWidth);
        }
        canvas.style.width = shownW + 'px';
        canvas.style.height = shownH + 'px';
    }

    // A pointer's page position as a picture pixel, rounded down also left
    // of the picture, so that a pointer beside the canvas lies outside every
    // region of the game.
    function toPicture(event) {
        const box = canvas.getBoundingClientRect();
        const x = Math.floor(((event.clientX - box.left) * pictureWidth) / Math.max(1, box.width));
        const y = Math.floor(((event.clientY - box.top) * pictureHeight) / Math.max(1, box.height));
        const clamp = (v) => Math.max(-32768, Math.min(32767, v));
        return [clamp(x), clamp(y)];
    }

    // ---- keys

    const KitKeyUp = 0x101, KitKeyDown = 0x102, KitKeyLeft = 0x103, KitKeyRight = 0x104;
    const NamedKeys = {
        ArrowUp: KitKeyUp, ArrowDown: KitKeyDown, ArrowLeft: KitKeyLeft, ArrowRight: KitKeyRight,
        Enter: 13, Escape: 27, Backspace: 8, Tab: 9,
    };
    // The code a key gives the game, as the desktop gives it: the character
    // typed for a printable key (the layout's, with Shift and Caps Lock), a
    // code of kit.h for the named ones, -1 for the rest.
    function keyCode(event) {
        if (event.code === 'NumpadEnter') {
            return 13;
        }
        if (event.key in NamedKeys) {
            return NamedKeys[event.key];
        }
        if (event.ctrlKey || event.altKey || event.metaKey) {
            return -1;
        }
        const k = event.key;
        if (k.length === 1) {
            const c = k.charCodeAt(0);
            if (c >= 0x20 && c < 0x7f) {
                return c;
            }
        }
        return -1;
    }

    let overlayOpen = false; // the editor or the end screen takes the keys

    function onKeyDown(event) {
        if (overlayOpen || !canvas) {
            return;
        }
        noteGesture();
        unsaved = true;
        if (event.key === 'F11') {
            // Fullscreen must be asked for inside the player's own gesture.
            event.preventDefault();
            if (!event.repeat) {
                toggleFullscreen();
            }
            post(Ev.Other);
            return;
        }
        if (event.key === 'F9' || event.key === 'F12') {
            event.preventDefault();
            post(Ev.KitKey, event.key === 'F9' ? 0 : 2, event.repeat ? 1 : 0);
            return;
        }
        const code = keyCode(event);
        if (code >= 0) {
            // Arrows and the space bar would scroll the page, Tab would
            // move the focus, Backspace might go back a page.
            event.preventDefault();
            post(Ev.Press, code, event.repeat ? 1 : 0);
        } else {
            post(Ev.Other);
        }
    }

    function onKeyUp(event) {
        if (overlayOpen || !canvas) {
            return;
        }
        post(Ev.Other);
    }

    // ---- fullscreen

    function toggleFullscreen() {
        const stage = document.getElementById('stage');
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (stage.requestFullscreen) {
            stage.requestFullscreen().catch(() => {});
        }
    }

    // ---- game pads (the Gamepad API has no events for buttons: polled at
    // every turn of the game)

    const PadA = 0x201, PadB = 0x202, PadX = 0x203, PadY = 0x204, PadBack = 0x205,
        PadStart = 0x206, PadUp = 0x207, PadDown = 0x208, PadLeft = 0x209, PadRight = 0x20a;
    // The "standard" mapping's buttons that the game uses.
    const PadButtons = [
        [0, PadA], [1, PadB], [2, PadX], [3, PadY], [8, PadBack], [9, PadStart],
        [12, PadUp], [13, PadDown], [14, PadLeft], [15, PadRight],
    ];
    const pads = new Map(); // index -> {buttons: [...bool], x, y}

    function pollPads() {
        if (!navigator.getGamepads) {
            return;
        }
        let list;
        try {
            list = navigator.getGamepads();
        } catch (e) {
            return;
        }
        const seen = new Set();
        for (const pad of list) {
            if (!pad || !pad.connected) {
                continue;
            }
            seen.add(pad.index);
            let state = pads.get(pad.index);
            if (!state) {
                state = { buttons: new Array(PadButtons.length).fill(false), x: 0, y: 0 };
                pads.set(pad.index, state);
                post(Ev.PadPlugged, pad.index);
            }
            PadButtons.forEach(([index, code], i) => {
                const b = pad.buttons[index];
                const down = !!b && (b.pressed || b.value > 0.5);
                if (down !== state.buttons[i]) {
                    state.buttons[i] = down;
                    noteGesture();
                    post(Ev.PadButton, pad.index, code, down ? 1 : 0);
                }
            });
            const x = Math.round(Math.max(-1, Math.min(1, pad.axes[0] || 0)) * 32767);
            const y = Math.round(Math.max(-1, Math.min(1, pad.axes[1] || 0)) * 32767);
            if (x !== state.x || y !== state.y) {
                state.x = x;
                state.y = y;
                post(Ev.PadStick, pad.index, x, y);
            }
        }
        for (const index of [...pads.keys()]) {
            if (!seen.has(index)) {
                pads.delete(index);
                post(Ev.PadUnplugged, index);
            }
        }
    }

    // ---- text

    let fontMetrics = { unitsPerEm: 2048, ascender: 1918, descender: -483 };
    const FontFamily = 'TolvaneText';
    let textCanvas = null;
    let textContext = null;
    let lastText = null;

    function textBox(px) {
        // As FreeType's sizes, whole pixels rounded up: the same boxes as
        // the desktop's texts at the same size.
        const ascent = Math.ceil((fontMetrics.ascender * px) / fontMetrics.unitsPerEm);
        const descent = Math.ceil((fontMetrics.descender * px) / fontMetrics.unitsPerEm);
        return { ascent, height: ascent - descent + 1 };
    }

    function textContextFor(px) {
        if (!textCanvas) {
            textCanvas = typeof OffscreenCanvas !== 'undefined'
                ? new OffscreenCanvas(1, 1) : document.createElement('canvas');
            textContext = textCanvas.getContext('2d', { willReadFrequently: true });
        }
        textContext.font = px + 'px ' + FontFamily;
        return textContext;
    }

    // Each character advances by its own width in whole pixels, as hinted
    // glyphs do on the desktop, so the box is the desktop's box.
    function layOutText(text, px) {
        const ctx = textContextFor(px);
        const places = [];
        let x = 0;
        for (const ch of text) {
            places.push([ch, x]);
            x += Math.round(ctx.measureText(ch).width);
        }
        return { places, width: x };
    }

    function rgbStyle(rgb) {
        return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
    }

    // Draws text; returns (width << 16) | height, the pixels kept for
    // takeText. blended: the glyphs' coverage in alpha over nothing, else fg
    // over an opaque box of bg.
    function renderText(text, px, fg, bg, blended) {
        lastText = null;
        if (!text) {
            return 0;
        }
        const { places, width } = layOutText(text, px);
        const { ascent, height } = textBox(px);
        if (width <= 0) {
            return 0;
        }
        if (textCanvas.width < width || textCanvas.height < height) {
            textCanvas.width = Math.max(textCanvas.width, width);
            textCanvas.height = Math.max(textCanvas.height, height);
        }
        const ctx = textContextFor(px);
        ctx.clearRect(0, 0, width, height);
        if (!blended) {
            ctx.fillStyle = rgbStyle(bg);
            ctx.fillRect(0, 0, width, height);
        }
        ctx.fillStyle = rgbStyle(fg);
        ctx.textBaseline = 'alphabetic';
        for (const [ch, x] of places) {
            ctx.fillText(ch, x, ascent);
        }
        lastText = ctx.getImageData(0, 0, width, height);
        return (width << 16) | height;
    }

    function textWidth(text, px) {
        return text ? layOutText(text, px).width : 0;
    }

    // The pixels of the last text as words 0xAARRGGBB (alpha 0 for a box
    // text, as the window picture's words are).
    function takeText(heapU32, at, blended) {
        if (!lastText) {
            return;
        }
        const bytes = lastText.data;
        const n = lastText.width * lastText.height;
        for (let i = 0; i < n; ++i) {
            const r = bytes[4 * i], g = bytes[4 * i + 1], b = bytes[4 * i + 2];
            const a = blended ? bytes[4 * i + 3] : 0;
            heapU32[at + i] = ((a << 24) | (r << 16) | (g << 8) | b) >>> 0;
        }
        lastText = null;
    }

    // ---- sound: the game mixes in wasm; a worklet plays what it is sent

    const AudioRate = 44100;
    const AheadFrames = Math.round(AudioRate * 0.1);
    let audio = null; // {context, node, analyser, sent, started, ready}

    function startAudio() {
        if (audio || typeof AudioContext === 'undefined') {
            return;
        }
        try {
            const context = new AudioContext({ sampleRate: AudioRate, latencyHint: 'interactive' });
            audio = { context, node: null, analyser: null, sent: 0, startTime: 0, ready: false };
            context.audioWorklet.addModule('audio-worklet.js').then(() => {
                const node = new AudioWorkletNode(context, 'tolvane-output', {
                    numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
                });
                const analyser = context.createAnalyser();
                analyser.fftSize = 8192;
                node.connect(analyser);
                analyser.connect(context.destination);
                audio.node = node;
                audio.analyser = analyser;
                audio.ready = true;
            }).catch((e) => {
                console.warn('Tolvane-Ultimate: the sound output cannot start: ' + e);
                audio.failed = true;
            });
        } catch (e) {
            console.warn('Tolvane-Ultimate: no sound in this browser: ' + e);
        }
    }

    // Browsers start sound only after a gesture of the player's.
    let gestured = false;
    function noteGesture() {
        if (!audio) {
            startAudio();
        }
        if (audio && audio.context.state !== 'running') {
            audio.context.resume().catch(() => {});
        }
        gestured = true;
    }

    // How many frames the game should mix now: enough to keep the output
    // about 100 ms ahead of what is heard; -1 while there is no output
    // running, so the mix (the title's music) does not move on unheard.
    function audioWanted() {
        if (!audio || !audio.ready || audio.context.state !== 'running') {
            return -1;
        }
        const now = audio.context.currentTime;
        if (audio.sent === 0) {
            audio.startTime = now;
        }
        const played = Math.floor((now - audio.startTime) * AudioRate);
        // Behind what was played (the page lost its turns for a while): the
        // worklet played silence meanwhile; start again from now.
        if (audio.sent < played) {
            audio.startTime = now - audio.sent / AudioRate;
            return AheadFrames;
        }
        return Math.max(0, Math.min(AheadFrames * 2, played + AheadFrames - audio.sent));
    }

    function audioPost(heap16, at, count) {
        if (!audio || !audio.ready || count <= 0) {
            return;
        }
        const left = new Float32Array(count);
        const right = new Float32Array(count);
        for (let i = 0; i < count; ++i) {
            left[i] = heap16[at + 2 * i] / 32768;
            right[i] = heap16[at + 2 * i + 1] / 32768;
        }
        audio.node.port.postMessage({ left, right }, [left.buffer, right.buffer]);
        audio.sent += count;
    }

    function audioLevel() {
        if (!audio || !audio.analyser || audio.context.state !== 'running') {
            return 0;
        }
        const data = new Float32Array(audio.analyser.fftSize);
        audio.analyser.getFloatTimeDomainData(data);
        const n = Math.min(data.length, Math.round(AudioRate * 0.1));
        let sum = 0;
        for (let i = data.length - n; i < data.length; ++i) {
            sum += data[i] * data[i];
        }
        return Math.sqrt(sum / n);
    }

    // ---- the notice of F9 and F12, over the canvas and never in the picture

    let noticeTimer = null;
    function showNotice(text) {
        const notice = document.getElementById('notice');
        // Top middle of the picture, where the desktop shows it.
        if (canvas) {
            const stage = document.getElementById('stage').getBoundingClientRect();
            const box = canvas.getBoundingClientRect();
            notice.style.top = Math.round(box.top - stage.top + 12) + 'px';
            notice.style.left = Math.round(box.left - stage.left + box.width / 2) + 'px';
        }
        notice.textContent = text;
        notice.hidden = false;
        clearTimeout(noticeTimer);
        noticeTimer = setTimeout(() => { notice.hidden = true; }, 1500);
    }

    // ---- the game folder

    // Every writing sync of the page goes through one chain, so two never
    // interleave; the game's own (a file's or the folder's flush) waits for
    // its sync in the game's thread.
    let syncChain = Promise.resolve();
    function syncOut() {
        syncChain = syncChain.then(() => new Promise((resolve, reject) => {
            Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
        }));
        return syncChain;
    }

    function gameFiles() {
        const FS = Module.FS;
        const out = {};
        for (const name of FS.readdir(GameFolder)) {
            if (name === '.' || name === '..' || KeptOutOfSaves.has(name)) {
                continue;
            }
            const path = GameFolder + '/' + name;
            const node = FS.lstat(path);
            if (FS.isFile(node.mode)) {
                out[name] = FS.readFile(path);
            }
        }
        return out;
    }

    // A file of the game folder's own, by a plain name: no folder, nothing
    // that leaves the game folder, none of the read-only parts.
    function plainName(name) {
        return typeof name === 'string' && /^[A-Za-z0-9_][A-Za-z0-9_.\- ]{0,99}$/.test(name) &&
            !KeptOutOfSaves.has(name);
    }

    // Written as the game writes its files: whole into a new file, then put
    // in the old one's place, then kept in the browser's storage.
    function putFileNow(name, bytes) {
        const FS = Module.FS;
        const path = GameFolder + '/' + name;
        const temporary = path + '.page-new';
        FS.writeFile(temporary, bytes);
        FS.rename(temporary, path);
    }

    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    // ---- the settings editor, drawn over the page (kitEditFile)

    let editorState = 0; // 0 closed, 1 open, 2 done
    function openEditor(path) {
        const FS = Module.FS;
        let text = '';
        try {
            text = decoder.decode(FS.readFile(GameFolder + '/' + path));
        } catch (e) {
            text = '';
        }
        const box = document.getElementById('editor');
        document.getElementById('editor-name').textContent = path;
        const area = document.getElementById('editor-text');
        area.value = text;
        editorState = 1;
        overlayOpen = true;
        box.hidden = false;
        area.focus();
        area.setSelectionRange(0, 0);
        area.scrollTop = 0;
        const finish = () => {
            box.hidden = true;
            overlayOpen = false;
            editorState = 2;
            canvas.focus();
        };
        document.getElementById('editor-save').onclick = () => {
            try {
                putFileNow(path, encoder.encode(area.value));
            } catch (e) {
                showNotice(e.toString());
            }
            syncOut().then(finish, (e) => { console.warn(e); finish(); });
        };
        document.getElementById('editor-cancel').onclick = finish;
        area.onkeydown = (event) => {
            if (event.key === 'Escape') {
                event.preventDefault();
                finish();
            }
        };
    }

    // ---- the end: the game cannot close the tab; it offers to play again

    function showEnd(restart) {
        unsaved = false;
        if (restart) {
            location.reload();
            return;
        }
        overlayOpen = true;
        document.getElementById('ended').hidden = false;
        document.getElementById('again-button').focus();
        if (audio) {
            audio.context.suspend().catch(() => {});
        }
    }

    // ---- leaving the page in the middle of a game

    let unsaved = false;
    window.addEventListener('beforeunload', (event) => {
        if (unsaved) {
            event.preventDefault();
            event.returnValue = '';
        }
    });

    // ---- saves: export and import as a zip

    function download(bytes, name, type) {
        const url = URL.createObjectURL(new Blob([bytes], { type }));
        const a = document.createElement('a');
        a.href = url;
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
    }

    function exportSaves() {
        const files = gameFiles();
        const zip = TolvaneZip.write(Object.entries(files).map(([name, data]) => ({ name, data })));
        const stamp = new Date().toISOString().slice(0, 19).replace(/[:T]/g, '-');
        download(zip, 'Tolvane-Ultimate-saves-' + stamp + '.zip', 'application/zip');
    }

    async function importSaves(file) {
        let entries;
        try {
            entries = await TolvaneZip.read(new Uint8Array(await file.arrayBuffer()));
        } catch (e) {
            alert(say('import-failed') + file.name + ': ' + e.message);
            return;
        }
        const kept = entries.filter((e) => plainName(e.name));
        if (kept.length === 0) {
            alert(say('import-failed') + file.name + ': ' + say('import-empty'));
            return;
        }
        if (!confirm(say('import-confirm'))) {
            return;
        }
        for (const entry of kept) {
            putFileNow(entry.name, entry.data);
        }
        await syncOut();
        unsaved = false;
        location.reload();
    }

    // The page's own words, in the game's language once the game has said
    // them (the loading bar comes before the game and is in Chinese and
    // English).
    const words = {
        'import-failed': '导入失败：',
        'import-empty': '压缩包里没有游戏的文件。',
        'import-confirm': '导入会替换现在的存档和设置，然后重新开始游戏。继续吗？',
    };
    function say(id) {
        return words[id];
    }

    // ---- loading

    function setProgress(loaded, total) {
        const bar = document.getElementById('loading-bar');
        if (bar && total > 0) {
            bar.style.width = Math.min(100, (100 * loaded) / total).toFixed(1) + '%';
        }
    }

    function loadFont() {
        const face = new FontFace(FontFamily, 'url(font/tolvane-text.ttf)');
        document.fonts.add(face);
        return Promise.all([
            face.load(),
            fetch('font/metrics.json').then((r) => r.json()).then((m) => { fontMetrics = m; }),
        ]);
    }

    // ---- what the game's thread calls (from its own turns only)

    const TolvanePage = {
        createCanvas(width, height) {
            pictureWidth = width;
            pictureHeight = height;
            canvas = document.getElementById('game');
            canvas.width = width;
            canvas.height = height;
            context = canvas.getContext('2d', { alpha: false });
            document.getElementById('loading').hidden = true;
            canvas.hidden = false;
            fitCanvas();
            canvas.focus();
        },
        present(heapU8, at, width, height) {
            if (!context) {
                return;
            }
            const image = new ImageData(
                new Uint8ClampedArray(heapU8.buffer, at, width * height * 4), width, height);
            context.putImageData(image, 0, 0);
            ++frames;
        },
        nextEvent(heap32, at) {
            const e = queue.shift();
            if (!e) {
                return 0;
            }
            heap32[at] = e[0];
            heap32[at + 1] = e[1];
            heap32[at + 2] = e[2];
            heap32[at + 3] = e[3];
            return 1;
        },
        // The game's turns: a message to itself (no timer's 4 ms clamp),
        // the next frame (or 50 ms where none is drawn), a timer.
        turn() {
            return new Promise((resolve) => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => resolve();
                channel.port2.postMessage(0);
            });
        },
        frameTurn() {
            return new Promise((resolve) => {
                let done = false;
                const finish = () => {
                    if (!done) {
                        done = true;
                        resolve();
                    }
                };
                requestAnimationFrame(finish);
                setTimeout(finish, 50);
            });
        },
        sleep(ms) {
            return new Promise((resolve) => setTimeout(resolve, ms));
        },
        eventWaiting() {
            return queue.length > 0;
        },
        // Resolves at the next event or after ms, whichever comes first.
        waitForEvent(ms) {
            if (queue.length > 0) {
                return Promise.resolve();
            }
            return new Promise((resolve) => {
                const timer = setTimeout(() => { wake = null; resolve(); }, ms);
                wake = () => { clearTimeout(timer); resolve(); };
            });
        },
        pollPads,
        renderText,
        takeText,
        textWidth,
        textBox,
        audioWanted,
        audioPost,
        showNotice,
        toggleFullscreen,
        openEditor,
        editorDone() {
            if (editorState === 2) {
                editorState = 0;
                return true;
            }
            return false;
        },
        showEnd,
        setWord(id, text) {
            words[id] = text;
            for (const node of document.querySelectorAll('[data-word="' + id + '"]')) {
                node.textContent = text;
            }
        },
        download,
        locales() {
            const list = navigator.languages && navigator.languages.length
                ? navigator.languages : [navigator.language || ''];
            return list.filter(Boolean).map((l) => l.replace('-', '_')).join('\n');
        },
    };
    window.TolvanePage = TolvanePage;

    // ---- the `tolvane` object

    window.tolvane = {
        // The game folder's own files, as text, by name.
        files() {
            const out = {};
            for (const [name, data] of Object.entries(gameFiles())) {
                out[name] = decoder.decode(data);
            }
            return Promise.resolve(out);
        },
        // Writes a file of the game folder; resolves once it is kept in the
        // browser's storage.
        putFile(name, text) {
            if (!plainName(name)) {
                return Promise.reject(new Error('not a plain file name of the game folder: ' + name));
            }
            putFileNow(name, encoder.encode(String(text)));
            return syncOut();
        },
        // RMS of the last 100 ms of the sound output (0 before it starts).
        audioLevel,
        // Frames shown so far.
        frames: () => frames,
    };

    // ---- the page's start

    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('resize', fitCanvas);
    document.addEventListener('fullscreenchange', () => {
        fitCanvas();
        post(Ev.Fullscreen, document.fullscreenElement ? 1 : 0);
    });
    window.addEventListener('blur', () => post(Ev.Focus, 0));
    window.addEventListener('focus', () => post(Ev.Focus, 1));
    document.addEventListener('visibilitychange', () => post(Ev.Focus, document.hidden ? 0 : 1));

    document.addEventListener('DOMContentLoaded', () => {
        const stage = document.getElementById('stage');
        stage.addEventListener('mousemove', (event) => {
            if (!canvas || overlayOpen) return;
            const [x, y] = toPicture(event);
            post(Ev.Move, x, y);
        });
        stage.addEventListener('mousedown', (event) => {
            if (!canvas || overlayOpen) return;
            noteGesture();
            unsaved = true;
            canvas.focus();
            const [x, y] = toPicture(event);
            post(event.button === 0 ? Ev.LeftDown : Ev.Other, x, y);
            event.preventDefault();
        });
        stage.addEventListener('mouseup', (event) => {
            if (!canvas || overlayOpen) return;
            const [x, y] = toPicture(event);
            post(event.button === 0 ? Ev.LeftUp : Ev.Other, x, y);
        });
        stage.addEventListener('wheel', () => { if (canvas && !overlayOpen) post(Ev.Other); },
            { passive: true });
        stage.addEventListener('contextmenu', (event) => event.preventDefault());
        window.addEventListener('gamepadconnected', () => noteGesture());
        document.getElementById('fullscreen-button').onclick = () => { noteGesture(); toggleFullscreen(); };
        document.getElementById('export-button').onclick = () => exportSaves();
        const picker = document.getElementById('import-file');
        document.getElementById('import-button').onclick = () => picker.click();
        picker.onchange = () => {
            if (picker.files && picker.files[0]) {
                importSaves(picker.files[0]);
            }
            picker.value = '';
        };
        document.getElementById('again-button').onclick = () => location.reload();
    });

    // The game's module: the loading bar follows the pictures and sounds as
    // they come; the game starts once the font is there too.
    window.Module = {
        preRun: [],
        noExitRuntime: true,
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus(text) {
            const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
            if (m) {
                setProgress(Number(m[1]), Number(m[2]));
            }
        },
        onAbort(what) {
            document.getElementById('failed').hidden = false;
            document.getElementById('failed-text').textContent = String(what);
        },
    };
    Module.onFolderKept = () => { unsaved = false; };
    Module.preRun.push(() => {
        Module.addRunDependency('font');
        loadFont().then(
            () => Module.removeRunDependency('font'),
            (e) => {
                console.warn('Tolvane-Ultimate: the font did not load (' + e + '); texts are ' +
                    'drawn in the browser\'s own font.');
                Module.removeRunDependency('font');
            });
    });
})();
