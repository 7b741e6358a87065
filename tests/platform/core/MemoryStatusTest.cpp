/*
 * Compares the reported memory figures with the kernel's own total, then replaces them through a
 * responder and checks that removing it brings the real figures back.
 */
#include "platform/core/MemoryStatus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// MemTotal of /proc/meminfo in bytes, read here on its own.
unsigned long long KernelTotal() {
  std::ifstream in("/proc/meminfo");
  std::string key, unit;
  unsigned long long kilobytes = 0;
  // Each pass expects a name, a number and a unit. MemTotal heads the file, so it is found before
  // the entries that have no unit and would end the loop.
  while (in >> key >> kilobytes >> unit) {
    if (key == "MemTotal:") return kilobytes * 1024;
  }
  return 0;
}

TEST(MemoryStatus, ReportsTheMachinesMemory) {
  plat::MEMORYSTATUS status;
  plat::GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwTotalPhys, KernelTotal());
  EXPECT_GT(status.dwAvailPhys, 0u);
  EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
  EXPECT_LE(status.dwMemoryLoad, 100u);
  // The division rounds the free share down, so the load rounds up. The responder's figures below
  // fit the same rule: 30 * 100 / 1000 = 3, and 100 - 3 = 97.
  EXPECT_EQ(status.dwMemoryLoad, 100 - status.dwAvailPhys * 100 / status.dwTotalPhys);
}

TEST(MemoryStatus, AResponderAnswersInsteadUntilRemoved) {
  plat::SetMemoryStatusResponder([] {
    plat::MEMORYSTATUS state;
    state.dwMemoryLoad = 97;
    state.dwTotalPhys = 1000;
    state.dwAvailPhys = 30;
    return state;
  });
  plat::MEMORYSTATUS status;
  plat::GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwMemoryLoad, 97u);
  EXPECT_EQ(status.dwAvailPhys, 30u);
  // The responder is process-wide state, so it is taken out before the real total is checked
  // again.
  plat::SetMemoryStatusResponder({});
  plat::GlobalMemoryStatus(&status);
  EXPECT_EQ(status.dwTotalPhys, KernelTotal());
}

}  // namespace
