// A compound-file stream seen as the byte stream an archive works on.
//
// It holds one more reference to the stream; reads, writes and seeks move the stream's own
// position, so lists archived one after another follow each other in the stream.
#pragma once

#include <memory>

#include "platform/storage/ByteStream.h"
#include "platform/storage/IStream.h"

class TCompoundStreamFile : public plat::CByteStream {
 public:
  explicit TCompoundStreamFile(std::shared_ptr<plat::IStream> stream) : m_pStream(std::move(stream)) {}

  UINT Read(void* buffer, UINT count) override;
  // Raises CFileException when the stream takes fewer bytes.
  void Write(const void* buffer, UINT count) override;
  ULONGLONG Seek(LONGLONG offset, UINT origin) override;
  ULONGLONG GetPosition() const override;
  ULONGLONG GetLength() const override;

 private:
  std::shared_ptr<plat::IStream> m_pStream;
};
