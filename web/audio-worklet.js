// audio-worklet.js -- the page's sound output: plays the stereo frames the
// game mixes and posts about 100 ms ahead, in order, and silence when none
// have come (the page was busy), without waiting for them.
'use strict';

class TolvaneOutput extends AudioWorkletProcessor {
    constructor() {
        super();
        this.chunks = [];
        this.at = 0; // frames of chunks[0] already played
        this.port.onmessage = (event) => {
            // More than a second queued means the page posted while nothing
            // played: the oldest would only be heard late.
            let queued = 0;
            for (const c of this.chunks) queued += c.left.length;
            if (queued > sampleRate) {
                this.chunks = [];
                this.at = 0;
            }
            this.chunks.push(event.data);
        };
    }

    process(inputs, outputs) {
        const out = outputs[0];
        const left = out[0];
        const right = out[1] || out[0];
        let i = 0;
        while (i < left.length && this.chunks.length > 0) {
            const chunk = this.chunks[0];
            const n = Math.min(left.length - i, chunk.left.length - this.at);
            left.set(chunk.left.subarray(this.at, this.at + n), i);
            right.set(chunk.right.subarray(this.at, this.at + n), i);
            i += n;
            this.at += n;
            if (this.at >= chunk.left.length) {
                this.chunks.shift();
                this.at = 0;
            }
        }
        left.fill(0, i);
        right.fill(0, i);
        return true;
    }
}

registerProcessor('tolvane-output', TolvaneOutput);
