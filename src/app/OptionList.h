// The option values of the activity-options menus and the section lists, read from numbered
// text variables. An option value reads {text}:{SCR:nnn}, optionally followed by :{SHOW:FALSE},
// which hides it; an essentials value reads {label}:{kind}:{SCR:nnn}:{BTNDATA:n}.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ActivityOption {
  int m_iKind = 0;
  std::wstring m_strText;
  int m_iValue = 0;
};

// The screen entry a value names; none for a hidden entry or one that names no screen.
std::optional<ActivityOption> ParseOptionValue(const std::wstring& value);
// Appends the screen entries of the variables prefix + "_00", "_01", ... (digits wide), up to
// the first empty one.
void ReadOptionList(const std::wstring& prefix, int digits, std::vector<ActivityOption>& list);

struct EssentialsValue {
  std::wstring m_strText;
  std::wstring m_strDescription;
  int m_bHeading = 0;
  int m_iButtonData = 0;
  int m_iScreen = 0;
};

// Fills what the value gives; the fields it does not reach keep their values.
void ParseEssentialsValue(const std::wstring& value, const std::wstring& description, EssentialsValue& item);
