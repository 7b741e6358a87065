// A seekable byte stream: what an archive reads from and writes to.
//
// Files, compound-file streams and memory blocks implement it, so one archive
// encoding serves all of them. Write raises CFileException when not all bytes
// could be written; Read returns fewer bytes only at the end of the data.
#pragma once

#include "platform/core/WinTypes.h"

namespace plat {

class CByteStream {
 public:
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  virtual ~CByteStream() = default;
  virtual UINT Read(void* buffer, UINT count) = 0;
  virtual void Write(const void* buffer, UINT count) = 0;
  virtual ULONGLONG Seek(LONGLONG offset, UINT origin) = 0;
  virtual ULONGLONG GetPosition() const = 0;
  virtual ULONGLONG GetLength() const = 0;
};

}  // namespace plat
