// A resource library kept as a folder tree on disk: kind and word folders are folders,
// members are files opened as TStreamFile. Operations that change the disk ask the user
// whether to try again when they fail.
#pragma once

#include "resources/TLibrary.h"

class TLibraryFile : public TLibrary {
  DECLARE_DYNAMIC(TLibraryFile)

 public:
  // Reads the folder's name index at once.
  TLibraryFile(const std::wstring& path, WORD number);

  BOOL HasChildren(const TStreamStatus* entry) override;
  TStream* OpenStream(const std::wstring& name, BOOL relative) override;
  int CountEntries(const std::wstring& path, UINT what, const wchar_t* pattern) override;
  BOOL ScanFolder(const std::wstring& path, int depth, std::list<std::wstring>* list, BOOL relative) override;
  // Opens with modeCreate | shareDenyNone | modeReadWrite: an existing member is emptied.
  TStream* CreateStream(const std::wstring& name, BOOL relative) override;
  BOOL MakeFolder(const std::wstring& path, BOOL relative, BOOL failIfExists) override;
  BOOL DeleteStream(const std::wstring& name, BOOL relative) override;
  BOOL RemoveFolder(const std::wstring& path, BOOL relative) override;
  BOOL Rename(const std::wstring& oldName, const std::wstring& newName, BOOL relative) override;

  BOOL DropEntry(const std::wstring& name) { return DropEntryKey(name) ? TRUE : FALSE; }
  // "Error: <system text>\r\nFile: <path>".
  static std::wstring FormatSystemError(int error, const std::wstring& path);

 private:
  // The path of a name inside the library; false for a name that would leave it.
  bool Absolute(const std::wstring& name, BOOL relative, std::wstring& out) const;
  // Tries the operation until it succeeds or the user cancels the prompt.
  template <class Op>
  BOOL WithRetry(Op op, const std::wstring& path, const wchar_t* question);
  void CountIn(const std::wstring& folder, int& count, const std::wstring& lower, const std::wstring& upper,
               UINT what, int depth);
  static UINT OpenFlagsForCreate() { return 0x1042; }
};
