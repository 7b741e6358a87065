// The open compound file of one data manager: its root storage and the streams and
// sub-storages held by name.
//
// Opened for reading, every element of the root is opened at once and held until the file
// is released; opened for saving, a stream is created when its group is first written.
// Releasing commits the streams and the root, so a saved file changes only then.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/WinTypes.h"
#include "platform/storage/IStorage.h"

class DataListDesc;

class TCompoundDoc {
 public:
  // Last-error values set by Open besides the storage layer's own codes.
  static constexpr DWORD kNotCompoundFile = 0x20000001;
  static constexpr DWORD kReadOnlyFile = 0x20000002;
  static constexpr DWORD kFileMissing = 0x20000003;

  // Mode 0 reads; 0x11 (write access, exclusive) saves.
  static constexpr DWORD kModeRead = 0;
  static constexpr DWORD kModeSave = 0x11;

  enum Direction { kStore = 0, kLoad = 1 };

  TCompoundDoc() = default;
  TCompoundDoc(const TCompoundDoc&) = delete;
  TCompoundDoc& operator=(const TCompoundDoc&) = delete;
  ~TCompoundDoc() { Close(); }

  // Opens the file at the (Windows-style) path; 1 when open, 0 with GetLastError set.
  int Open(const std::wstring& path, DWORD mode, BOOL bCreate);
  bool IsOpen() const { return m_pRoot != nullptr; }
  int HasStream(const std::wstring& name) const { return m_streams.count(name) ? 1 : 0; }
  // Creates the stream (replacing one of that name) when none is held or bReplace is set;
  // 1 when the stream is held afterwards.
  int CreateStream(const std::wstring& name, BOOL bReplace);
  // Runs the descriptor's archive over the named stream; 0 when the stream is not held or
  // the archive raised an error (records read before it stay in the list).
  int SerializeObject(DataListDesc& desc, const std::wstring& streamName, int direction);
  // Commits and releases every element and the root; 1 when the root's commit succeeded
  // (or nothing was open), 0 when the file could not be written.
  int ReleaseStreams();
  void Close();

  DWORD GetMode() const { return m_dwMode; }
  DWORD GetLastError() const { return m_dwLastError; }

 private:
  void OpenElements();

  std::shared_ptr<plat::IStorage> m_pRoot;
  DWORD m_dwMode = 0;
  DWORD m_dwLastError = 0;
  std::map<std::wstring, std::shared_ptr<plat::IStream>> m_streams;
  std::map<std::wstring, std::shared_ptr<plat::IStorage>> m_storages;
};
