// Saving and loading one data group: its lists, back to back, in one stream of the
// manager's compound file, named after the group.
//
// The data manager collects the group's lists and hands them over with the file; what
// went wrong comes back as entries for the store's log (category "Base File Operation").
// Results are 1 for success and 0 for failure; nothing is shown to the user.
#pragma once

#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

class DataListDesc;
class TCompoundDoc;

// One list of a group: its descriptor and the name of the stream that holds it.
struct GroupListRef {
  DataListDesc* pDesc = nullptr;
  std::wstring strStream;
};

inline constexpr const wchar_t* kGroupLogCategory = L"Base File Operation";

// Writes every list of the group; 1 when every list was written. A stream that cannot be
// created fails the save. Unless bKeepOpen is set the file is committed and released.
int SaveActivityInternal(TCompoundDoc& doc, const std::wstring& path, int groupId,
                         const std::vector<GroupListRef>& lists, BOOL bKeepOpen,
                         std::vector<std::wstring>& log);

// Reads every list of the group whose stream is present; 1 unless a list failed to read.
// A missing stream is noted and leaves its lists empty.
int LoadActivityInternal(TCompoundDoc& doc, const std::wstring& path, int groupId,
                         const std::vector<GroupListRef>& lists, BOOL bKeepOpen,
                         std::vector<std::wstring>& log);

// The system's text for an error code: code 0 stands for the thread's last error (errno), storage
// codes get the storage layer's texts, other codes a text naming them; never empty.
std::wstring GetSystemErrorText(DWORD code);
