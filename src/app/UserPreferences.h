// The signed-in user's preferences and the course-wide options built on them. Screens copy
// the preferences record out (GetUserPreferences), change the copy and hand a new record
// back (SetUserPreferences), which replaces the stored one and saves the user file.
// Options 0 and 1 live in the preferences, 2 and 3 in the registry; the sign-in preference
// is a registry value of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/core/WinTypes.h"

class CDATAUsrPreferences;

// 1 when the record was filled (from the stored record, else the defaults); 0 without a
// record or a course data store.
int GetUserPreferences(CDATAUsrPreferences* pPreferences);
// Replaces the stored record by this one and saves the user file; 0 without a record.
int SetUserPreferences(std::unique_ptr<CDATAUsrPreferences> pPreferences);
std::wstring GetUserCurrentChapter();
// The user's track, or COMPLETE_CURRICULUM_NAME when none is set.
std::wstring GetCurrentTrackName();
// Option 0 sensitivity, 1 audio messages, 2 and 3 registry numbers; -1 when absent.
int GetOptionValue(int option);
// A negative value is ignored.
void SetOptionValue(int option, int value);
// Sets the recogniser's rejection to step + 35 and stores the matching sensitivity.
void ApplyUserOption(short step);
// Appends a dated statistics record and saves the user file.
void RecordUserStatistic(int value1, int value2, const std::wstring& comment, int value3);
std::wstring GetProgramRegistryKeyPath();
std::wstring GetLoginPrefKeyPath();
// Whether the last user is signed in without asking (the key is made with 0 on first use).
bool UseLastUserSetting();
void SetUseLastUser(DWORD value);
// The sensitivity option stored for a recogniser step.
int SensitivityForStep(int step);
