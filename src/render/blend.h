// blend.h -- the instruction sets drawAlpha can blend with. drawAlpha picks
// the fastest the processor runs; tests and benchmarks pick each in turn, since
// every one of them must give the same words.
#pragma once

enum class BlendPath { Scalar, Sse2, Avx2 };

// Whether this processor (and this build) can run path.
bool blendPathRuns(BlendPath path);

// The path drawAlpha uses now: the fastest one that runs, unless a test chose.
BlendPath blendPath();

// Makes drawAlpha use path from now on; false (and no change) when it cannot
// run here.
bool useBlendPath(BlendPath path);
