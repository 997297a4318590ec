// zip.js -- the saves' export and import: zip archives of stored (not
// compressed) files, names in UTF-8. The game's files are a few hundred bytes
// each; compression would buy nothing a player notices.
'use strict';

const TolvaneZip = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) {
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        }
        table[n] = c >>> 0;
    }
    function crc32(bytes) {
        let c = 0xffffffff;
        for (let i = 0; i < bytes.length; ++i) {
            c = table[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
        }
        return (c ^ 0xffffffff) >>> 0;
    }

    const Utf8Flag = 0x0800;
    const LocalHeader = 0x04034b50, CentralHeader = 0x02014b50, EndRecord = 0x06054b50;

    // entries: [{name, data: Uint8Array}] -> Uint8Array of the archive.
    function write(entries) {
        const encoder = new TextEncoder();
        const parts = [];
        const central = [];
        let offset = 0;
        const now = new Date();
        const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
        const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
        for (const entry of entries) {
            const name = encoder.encode(entry.name);
            const data = entry.data;
            const crc = crc32(data);
            const local = new DataView(new ArrayBuffer(30));
            local.setUint32(0, LocalHeader, true);
            local.setUint16(4, 20, true);
            local.setUint16(6, Utf8Flag, true);
            local.setUint16(8, 0, true); // stored
            local.setUint16(10, time, true);
            local.setUint16(12, date, true);
            local.setUint32(14, crc, true);
            local.setUint32(18, data.length, true);
            local.setUint32(22, data.length, true);
            local.setUint16(26, name.length, true);
            local.setUint16(28, 0, true);
            parts.push(new Uint8Array(local.buffer), name, data);
            const record = new DataView(new ArrayBuffer(46));
            record.setUint32(0, CentralHeader, true);
            record.setUint16(4, 20, true);
            record.setUint16(6, 20, true);
            record.setUint16(8, Utf8Flag, true);
            record.setUint16(10, 0, true);
            record.setUint16(12, time, true);
            record.setUint16(14, date, true);
            record.setUint32(16, crc, true);
            record.setUint32(20, data.length, true);
            record.setUint32(24, data.length, true);
            record.setUint16(28, name.length, true);
            record.setUint32(42, offset, true);
            central.push(new Uint8Array(record.buffer), name);
            offset += 30 + name.length + data.length;
        }
        const centralSize = central.reduce((n, p) => n + p.length, 0);
        const end = new DataView(new ArrayBuffer(22));
        end.setUint32(0, EndRecord, true);
        end.setUint16(8, entries.length, true);
        end.setUint16(10, entries.length, true);
        end.setUint32(12, centralSize, true);
        end.setUint32(16, offset, true);
        const all = [...parts, ...central, new Uint8Array(end.buffer)];
        const out = new Uint8Array(all.reduce((n, p) => n + p.length, 0));
        let at = 0;
        for (const p of all) {
            out.set(p, at);
            at += p.length;
        }
        return out;
    }

    // A deflated file's bytes, by the browser's own decompressor.
    async function inflate(bytes) {
        if (typeof DecompressionStream === 'undefined') {
            throw new Error('compressed, and this browser cannot unpack it');
        }
        const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
        return new Uint8Array(await new Response(stream).arrayBuffer());
    }

    // Uint8Array of an archive -> a promise of [{name, data}], its files,
    // stored or deflated (folders left out). Fails on what is not such an
    // archive, or a file that is damaged.
    async function read(bytes) {
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        let end = -1;
        for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); --i) {
            if (view.getUint32(i, true) === EndRecord) {
                end = i;
                break;
            }
        }
        if (end < 0) {
            throw new Error('not a zip archive');
        }
        const count = view.getUint16(end + 10, true);
        let at = view.getUint32(end + 16, true);
        const decoder = new TextDecoder();
        const out = [];
        for (let n = 0; n < count; ++n) {
            if (at + 46 > bytes.length || view.getUint32(at, true) !== CentralHeader) {
                throw new Error('a broken zip archive');
            }
            const method = view.getUint16(at + 10, true);
            const crc = view.getUint32(at + 16, true);
            const packedSize = view.getUint32(at + 20, true);
            const size = view.getUint32(at + 24, true);
            const nameLength = view.getUint16(at + 28, true);
            const extraLength = view.getUint16(at + 30, true);
            const commentLength = view.getUint16(at + 32, true);
            const local = view.getUint32(at + 42, true);
            const name = decoder.decode(bytes.subarray(at + 46, at + 46 + nameLength));
            at += 46 + nameLength + extraLength + commentLength;
            if (name.endsWith('/')) {
                continue;
            }
            if (method !== 0 && method !== 8) {
                throw new Error(name + ': packed in a way this page cannot unpack');
            }
            if (local + 30 > bytes.length || view.getUint32(local, true) !== LocalHeader) {
                throw new Error('a broken zip archive');
            }
            const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
            if (start + packedSize > bytes.length) {
                throw new Error(name + ': cut short');
            }
            const data = method === 0 ? bytes.slice(start, start + size)
                : await inflate(bytes.subarray(start, start + packedSize));
            if (data.length !== size || crc32(data) !== crc) {
                throw new Error(name + ': damaged (checksum)');
            }
            out.push({ name, data });
        }
        return out;
    }

    return { write, read, crc32 };
})();
