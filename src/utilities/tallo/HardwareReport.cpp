/*
 * Turns a device's check results into text from the string table. One shared routine serves output
 * and input, which differ just in the string ids passed to it; the combined report joins both
 * texts or keeps those with a failed check.
 */
#include "utilities/tallo/HardwareReport.h"

#include "platform/core/StringTable.h"

namespace tallo {

namespace {

// The device's name and version, then its verdict.
std::wstring Report(const DeviceChecks& d, UINT missing, UINT heading, UINT passed, UINT busy, UINT silent) {
  // The first failed check decides the text, so the order matters: these three return before the
  // name and version are used.
  if (!d.present) return TalloString(missing);
  if (!d.driver) return TalloString(110);
  if (!d.memory) return TalloString(111);
  std::wstring text = TalloString(heading) + L" \"" + d.name + L"\"\r\n" + TalloString(113) + L" " + d.version + L"\r\n";
  if (!d.format) return text + TalloString(114) + L"\n";
  if (!d.free) return text + TalloString(busy);
  // A zero id switches the signal check off, as the output report does.
  if (!d.signal && silent) return text + TalloString(silent);
  return text + TalloString(passed);
}

}  // namespace

std::wstring TalloString(UINT id) {
  std::wstring text;
  plat::LoadString(id, text);
  return text;
}

std::wstring BuildOutputReport(const DeviceChecks& output) { return Report(output, 118, 119, 120, 121, 0); }

std::wstring BuildInputReport(const DeviceChecks& input) { return Report(input, 109, 112, 115, 116, 117); }

std::wstring BuildHardwareReport(const DeviceChecks& output, const DeviceChecks& input, bool requested) {
  if (requested) return BuildOutputReport(output) + L"\r\n\r\n" + BuildInputReport(input);
  std::wstring text;
  if (!output.AllGood()) text += BuildOutputReport(output) + L"\r\n\r\n";
  if (!input.AllGood()) text += BuildInputReport(input);
  return text;
}

}  // namespace tallo
