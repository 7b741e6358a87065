/*
 * Moves one group's lists between memory and the compound file, a list at a time in the order
 * given. Both entry points open the document only if it is closed, hand each descriptor to
 * SerializeObject and then end in Finish, which releases the document unless the caller keeps it
 * open for the next group. Problems gather in a notes string that becomes one log entry, while the
 * int result alone decides success.
 */
#include "data/DataGroupFile.h"

#include <cerrno>
#include <cstring>

#include "data/DataListDesc.h"
#include "data/TCompoundDoc.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/storage/StorageTypes.h"

namespace {

// Opens the manager's file unless it is open; a failure is noted by its error code.
bool EnsureOpen(TCompoundDoc& doc, const std::wstring& path, DWORD mode, BOOL bCreate, std::wstring& notes) {
  // An open document is taken as it is: path, mode and bCreate count only for the call that opens
  // it, so a run of groups kept open shares one file.
  if (doc.IsOpen() || doc.Open(path, mode, bCreate)) return true;
  switch (const DWORD error = doc.GetLastError()) {
    case TCompoundDoc::kNotCompoundFile:
      notes += plat::Format(L"%s - not a compound file", path);
      break;
    case TCompoundDoc::kReadOnlyFile:
      notes += plat::Format(L"%s - read-only file", path);
      break;
    case TCompoundDoc::kFileMissing:
      notes += plat::Format(L"%s - file doesn't exist", path);
      break;
    default:
      notes += GetSystemErrorText(error);
      break;
  }
  return false;
}

// A run that succeeded with notes is logged too; one that failed without notes leaves the bare
// title.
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
  // The order of the entries is the layout of the stream, so loading must hand over the lists in
  // the same order.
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
    // A missing stream leaves the result alone, so a file with none of the group's streams still
    // loads with 1. Two lists that share the missing stream note it twice in one entry.
    if (!doc.HasStream(list.strStream)) {
      notes += plat::Format(L"Stream %s doesn't exist", list.strStream);
      continue;
    }
    result = list.pDesc ? doc.SerializeObject(*list.pDesc, list.strStream, TCompoundDoc::kLoad) : 0;
    if (!result) {
      // Finish adds a second entry for the same failure, since the result is 0.
      log.push_back(L"LoadActivityInternal:bad stream\n" + list.strStream);
      break;
    }
  }
  Finish(doc, bKeepOpen, result, L"LoadActivityInternal:\n", notes, log);
  return result;
}

std::wstring GetSystemErrorText(DWORD code) {
  // Code 0 stands for the thread's last error; storage failures are the storage layer's codes
  // (0x8003xxxx), which have their own texts; small codes are the host's errno values.
  if (code == 0) code = static_cast<DWORD>(errno);
  // The upper half marks the family: 0x80030002 masks to 0x80030000 and takes this branch, while
  // 0x80070005 falls through to the last line.
  if ((code & 0xFFFF0000u) == 0x80030000u) {
    const std::wstring text = plat::StorageErrorText(static_cast<HRESULT>(code));
    return text.empty() ? plat::Format(L"Storage error 0x%08X. ", code) : text;
  }
  if (code < 4096) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return plat::FromUtf8(strerror_r(static_cast<int>(code), buffer, sizeof buffer));
  }
  return plat::Format(L"Error 0x%08X. ", code);
}
