// Sine and cosine that give the same bits on every machine and in every build. The C
// library's do not: glibc's differ from those of the web build's C library in about one
// result of twenty, and glibc itself picks different code on processors with and without
// fused multiply-add. A recording must play back identically everywhere, so the game's
// movement uses these.
//
// Computed in double-double arithmetic from plain IEEE operations: correctly rounded
// except in cases rarer than one in 2^40, and so the same as glibc's wherever glibc's is
// correctly rounded (nearly always).
#pragma once

namespace zephyrion {

double Sin(double x);
double Cos(double x);

}  // namespace zephyrion
