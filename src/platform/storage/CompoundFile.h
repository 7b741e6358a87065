// The open state shared by every storage and stream handle of one compound file: the
// document, where it came from, its access mode and the lock on the file.
//
// Changes are made in memory. Commit on the root writes the whole file to a temporary
// file beside it and renames it over the old one, so a crash leaves either the old file
// or the new one. A transacted file forgets uncommitted changes; a direct one is written
// when its root commits or when the last handle goes away.
#pragma once

#include <memory>
#include <string>

#include "platform/storage/CompoundDocument.h"

namespace plat {

class CCompoundFile {
 public:
  // lockOp: the flock operation held on lockFd (0 for none).
  CCompoundFile(std::unique_ptr<CCompoundDocument> document, std::string path, DWORD mode, int lockFd, int lockOp);
  ~CCompoundFile();
  CCompoundFile(const CCompoundFile&) = delete;
  CCompoundFile& operator=(const CCompoundFile&) = delete;

  CCompoundDocument& Document() { return *m_document; }
  bool CanWrite() const { return (m_mode & 3) != 0; }
  bool IsTransacted() const { return (m_mode & STGM_TRANSACTED) != 0; }
  void MarkDirty() { m_bDirty = true; }
  // Writes the file (temporary file, then rename). S_OK without a path (in memory).
  HRESULT Commit();

 private:
  std::unique_ptr<CCompoundDocument> m_document;
  std::string m_path;
  DWORD m_mode;
  int m_lockFd;
  int m_lockOp;
  bool m_bDirty = false;
};

}  // namespace plat
