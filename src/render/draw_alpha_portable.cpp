// draw_alpha_portable.cpp -- drawAlpha's one path on a processor without
// kernels of its own (WebAssembly, ARM): the scalar kernels, which the
// compiler vectorises where it can (the web build's 128-bit SIMD). Stands in
// for draw_alpha_x86.cpp and its kernels everywhere but x86-64.
#include "blend_rows.h"

bool blendPathRuns(BlendPath path) {
    return path == BlendPath::Scalar;
}

BlendPath fastestBlendPath() {
    return BlendPath::Scalar;
}

void walkRowsOn(BlendPath /*path*/, const BlendJob& job) {
    walkRowsScalar(job);
}

void drawBlocksOn(BlendPath /*path*/, const BlockJob& job) {
    drawBlocksScalar(job);
}
