#include "framework/base/FormatReordered.h"

#include <map>
#include <vector>

namespace {

constexpr std::wstring_view kTypeLetters = L"DEFGOUXcdefgiosux";

struct Segment {
  std::wstring_view text;
  bool conversion = false;
};

// Splits the format text into literal and conversion segments, in order.
std::vector<Segment> Split(std::wstring_view text) {
  std::vector<Segment> segments;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end;
    bool conversion = false;
    if (text[i] != L'%') {
      end = text.find(L'%', i);
    } else if (i + 1 < text.size() && text[i + 1] == L'%') {
      end = text.find(L'%', i + 2);
    } else {
      conversion = true;
      end = text.find_first_of(kTypeLetters, i + 1);
      if (end != std::wstring_view::npos) ++end;
    }
    if (end == std::wstring_view::npos) end = text.size();
    segments.push_back({text.substr(i, end - i), conversion});
    i = end;
  }
  return segments;
}

}  // namespace

bool FormatReorderedText(std::wstring& out, std::wstring_view formatText, std::span<const plat::FormatArg> values) {
  out.clear();
  const std::vector<Segment> segments = Split(formatText);

  // Slot number -> index of the segment that fills it (a later one replaces an earlier one).
  std::map<unsigned, std::size_t> slots;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::wstring_view s = segments[i].text;
    if (!segments[i].conversion) continue;
    if (s.size() < 4 || s[1] != L'{' || s[3] != L'}' || s[2] < L'0') return false;
    slots[static_cast<unsigned>(s[2] - L'0')] = i;
  }

  // Each conversion is formatted on its own, taking the values it needs in slot order, so a
  // value's text can never spill into another conversion.
  std::vector<std::wstring> formatted(segments.size());
  std::size_t next = 0;
  for (const auto& [slot, index] : slots) {
    const std::wstring spec = L"%" + std::wstring(segments[index].text.substr(4));
    std::size_t used = 0;
    formatted[index] = plat::FormatList(spec, values.subspan(next), &used);
    next += used;
  }

  std::vector<bool> filled(segments.size(), false);
  for (const auto& entry : slots) filled[entry.second] = true;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (filled[i]) out += formatted[i];
    else out += segments[i].text;
  }
  return true;
}
