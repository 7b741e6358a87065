// The hardware checks' results and the report the test shows from them.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace tallo {

// One device's checks, each true for good.
struct DeviceChecks {
  bool present = true;
  bool driver = true;
  bool memory = true;
  bool format = true;
  bool free = true;
  bool signal = true;  // input only; the output's stays set
  std::wstring name;
  std::wstring version;

  bool AllGood() const { return present && driver && memory && format && free && signal; }
};

// Loads a string of the program's table (empty when it has none).
std::wstring TalloString(UINT id);

std::wstring BuildOutputReport(const DeviceChecks& output);
std::wstring BuildInputReport(const DeviceChecks& input);

// What the report box shows: both reports when the user asked; after the first paint only
// the parts whose device failed a check (empty when none did).
std::wstring BuildHardwareReport(const DeviceChecks& output, const DeviceChecks& input, bool requested);

}  // namespace tallo
