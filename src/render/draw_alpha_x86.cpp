// draw_alpha_x86.cpp -- drawAlpha's paths on x86-64: SSE2 always, AVX2 when
// the processor says it has it, the scalar kernels for the tests' sake.
// Built for x86-64 only, beside draw_alpha_sse2.cpp and draw_alpha_avx2.cpp;
// draw_alpha_portable.cpp stands in for it everywhere else.
#include "blend_rows.h"

namespace {

bool avx2Runs() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}

} // namespace

bool blendPathRuns(BlendPath path) {
    switch (path) {
    case BlendPath::Scalar:
    case BlendPath::Sse2:
        return true;
    case BlendPath::Avx2:
        return avx2Runs();
    }
    return false;
}

BlendPath fastestBlendPath() {
    return avx2Runs() ? BlendPath::Avx2 : BlendPath::Sse2;
}

void walkRowsOn(BlendPath path, const BlendJob& job) {
    switch (path) {
    case BlendPath::Avx2:
        walkRowsAvx2(job);
        return;
    case BlendPath::Sse2:
        walkRowsSse2(job);
        return;
    case BlendPath::Scalar:
        break;
    }
    walkRowsScalar(job);
}

void drawBlocksOn(BlendPath path, const BlockJob& job) {
    switch (path) {
    case BlendPath::Avx2:
        drawBlocksAvx2(job);
        return;
    case BlendPath::Sse2:
        drawBlocksSse2(job);
        return;
    case BlendPath::Scalar:
        break;
    }
    drawBlocksScalar(job);
}
