// Rounding of scores and decimal text of integers.
#pragma once

#include <string>

// x truncated toward zero, plus 1 when the dropped fraction is above 0.5 (2.5 gives 2,
// 2.51 gives 3, -2.7 gives -2). Values beyond the int range give its nearest end; NaN gives 0.
int RoundFloat(float x);

std::wstring IntToString(int n);
