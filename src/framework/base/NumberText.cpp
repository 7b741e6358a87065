/*
 * Rounds floats to int within the int range and writes integers as decimal text.
 */
#include "framework/base/NumberText.h"

#include <climits>
#include <cmath>

int RoundFloat(float x) {
  // NaN and out-of-range values leave before the cast, which would be undefined for them.
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return INT_MAX;
  if (x <= -2147483648.0f) return INT_MIN;
  const int t = static_cast<int>(x);
  return (x - static_cast<float>(t) > 0.5f && t < INT_MAX) ? t + 1 : t;
}

std::wstring IntToString(int n) { return std::to_wstring(n); }
