#include "data/DataGroupFile.h"

#include <cstring>

#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace {

// Opens the manager's file unless it is open; a failure is noted by its error code.
bool EnsureOpen(TCompoundDoc& doc, const std::wstring& path, DWORD mode, BOOL bCreate, std::wstring& notes) {
  if (doc.IsOpen() || doc.Open(path, mode, bCreate)) return true;
  switch (const DWORD error = doc.GetLastError()) {
    case TCompoundDoc::kNotCompoundFile: notes += plat::Format(L"%s - not a compound file", path); break;
    case TCompoundDoc::kReadOnlyFile: notes += plat::Format(L"%s - read-only file", path); break;
    case TCompoundDoc::kFileMissing: notes += plat::Format(L"%s - file doesn't exist", path); break;
    default: notes += GetSystemErrorText(error); break;
  }
  return false;
}

void Finish(TCompoundDoc& doc, BOOL bKeepOpen, int result, const wchar_t* title, const std::wstring& notes,
            std::vector<std::wstring>& log) {
  if (!bKeepOpen) doc.ReleaseStreams();
  if (!result || !notes.empty()) log.push_back(title + notes);
}

}  // namespace

int SaveActivityInternal(TCompoundDoc& doc, const std::wstring& path, int groupId,
                         const std::vector<GroupListRef>& lists, BOOL bKeepOpen,
                         std::vector<std::wstring>& log) {
  if (groupId == 0) return 1;
  std::wstring notes;
  if (path.empty() || lists.empty()) {
    log.push_back(L"SaveActivityInternal:\n" + plat::Format(L"No data lists for file %s", path));
    return 0;
  }
  if (!EnsureOpen(doc, path, TCompoundDoc::kModeSave, TRUE, notes)) {
    log.push_back(L"SaveActivityInternal:\n" + notes);
    return 0;
  }
  int result = 1;
  for (const GroupListRef& list : lists) {
    if (!doc.CreateStream(list.strStream, FALSE)) {
      // Counting the group as saved would lose its lists without a word.
      notes += plat::Format(L"Problems creating/opening stream %s", list.strStream);
      result = 0;
      break;
    }
    result = list.pDesc ? doc.SerializeObject(*list.pDesc, list.strStream, TCompoundDoc::kStore) : 0;
    if (!result) break;
  }
  Finish(doc, bKeepOpen, result, L"SaveActivityInternal:\n", notes, log);
  return result;
}

int LoadActivityInternal(TCompoundDoc& doc, const std::wstring& path, int groupId,
                         const std::vector<GroupListRef>& lists, BOOL bKeepOpen,
                         std::vector<std::wstring>& log) {
  if (groupId == 0) return 1;
  std::wstring notes;
  if (path.empty() || lists.empty()) {
    log.push_back(L"LoadActivityInternal:\n" + plat::Format(L"No data lists for file %s", path));
    return 0;
  }
  if (!EnsureOpen(doc, path, TCompoundDoc::kModeRead, FALSE, notes)) {
    log.push_back(L"LoadActivityInternal:\n" + notes);
    return 0;
  }
  int result = 1;
  for (const GroupListRef& list : lists) {
    if (!doc.HasStream(list.strStream)) {
      notes += plat::Format(L"Stream %s doesn't exist", list.strStream);
      continue;
    }
    result = list.pDesc ? doc.SerializeObject(*list.pDesc, list.strStream, TCompoundDoc::kLoad) : 0;
    if (!result) {
      log.push_back(L"LoadActivityInternal:bad stream\n" + list.strStream);
      break;
    }
  }
  Finish(doc, bKeepOpen, result, L"LoadActivityInternal:\n", notes, log);
  return result;
}

std::wstring GetSystemErrorText(DWORD code) {
  // Storage failures are HRESULTs, which the host has no texts for; small codes are errno values.
  if (code == 0 || code >= 4096) return {};
  const char* text = std::strerror(static_cast<int>(code));
  return text ? plat::FromUtf8(text) : std::wstring();
}
