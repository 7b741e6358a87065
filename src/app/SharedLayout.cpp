/*
 * Holds the shared screen geometry as constants and copies it into the caller's storage, so a
 * screen can alter its copy without affecting the others. The icon count is the one value read
 * from a variable.
 */
#include "app/SharedLayout.h"

#include "framework/base/AppVariables.h"

namespace {

constexpr RECT kRect1{0, 0, 800, 600};
constexpr RECT kRect2{0, 0, 400, 300};
constexpr RECT kRect3{5, 5, 37, 37};
constexpr RECT kRect4{42, 8, 592, 34};
constexpr RECT kRect5{5, 42, 505, 440};
// The fields are left, top, right and bottom, so this panel is 185 wide and 240 high.
constexpr RECT kRect6{600, 42, 785, 282};
constexpr int kPoint[2] = {140, 110};

int Copy(const RECT& from, RECT* to) {
  // A null target is skipped, yet the result is still 1.
  if (to) *to = from;
  return 1;
}

}  // namespace

int GetLayoutRect1(RECT* rc) { return Copy(kRect1, rc); }
int GetLayoutRect2(RECT* rc) { return Copy(kRect2, rc); }
int GetLayoutRect3(RECT* rc) { return Copy(kRect3, rc); }
int GetLayoutRect4(RECT* rc) { return Copy(kRect4, rc); }
int GetLayoutRect5(RECT* rc) { return Copy(kRect5, rc); }
int GetLayoutRect6(RECT* rc) { return Copy(kRect6, rc); }

int GetLayoutPoint(int* pair) {
  if (pair) {
    pair[0] = kPoint[0];
    pair[1] = kPoint[1];
  }
  return 1;
}

int GetIconsPerRow() {
  const int count = GetAppInt(L"NUMBER_OF_ICONS_PER_ROW");
  return count != 0 ? count : 3;
}
