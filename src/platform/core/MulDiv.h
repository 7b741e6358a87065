// The platform's MulDiv: a * b / c with a 64-bit intermediate, rounded half away from zero.
#pragma once

namespace plat {

// -1 when c is 0 or the result does not fit in 32 bits (as the platform answers).
int MulDiv(int a, int b, int c);

}  // namespace plat
