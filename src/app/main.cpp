// The course program's entry point.
#include <cstdio>

int main() {
  std::fputs("Orvalis: nothing further to show yet.\n", stdout);
  return 0;
}
