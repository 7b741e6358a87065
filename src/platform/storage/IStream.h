// A stream of a compound file, as the platform's stream interface: read, write, seek,
// size, status, clone. Each handle has its own position; clones share the contents.
#pragma once

#include <memory>

#include "platform/storage/CompoundFile.h"

namespace plat {

class IStream {
 public:
  IStream(std::shared_ptr<CCompoundFile> file, std::shared_ptr<CCompoundEntry> entry, DWORD mode, bool clone);
  ~IStream();
  IStream(const IStream&) = delete;
  IStream& operator=(const IStream&) = delete;

  HRESULT Read(void* buffer, ULONG count, ULONG* read);
  HRESULT Write(const void* buffer, ULONG count, ULONG* written);
  HRESULT Seek(LONGLONG offset, DWORD origin, ULONGLONG* newPosition);
  HRESULT SetSize(ULONGLONG size);
  HRESULT Stat(STATSTG& out, bool withName) const;
  HRESULT Clone(std::shared_ptr<IStream>& out);
  HRESULT Commit(DWORD flags);
  HRESULT LockRegion(ULONGLONG offset, ULONGLONG count, DWORD type);
  HRESULT UnlockRegion(ULONGLONG offset, ULONGLONG count, DWORD type);

 private:
  std::shared_ptr<CCompoundFile> m_file;
  std::shared_ptr<CCompoundEntry> m_entry;
  DWORD m_mode;
  bool m_bClone;
  ULONGLONG m_nPosition = 0;
};

}  // namespace plat
