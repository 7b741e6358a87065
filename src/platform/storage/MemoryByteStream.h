// A byte stream over a growable block held in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/storage/ByteStream.h"

namespace plat {

class CMemoryByteStream : public CByteStream {
 public:
  CMemoryByteStream() = default;
  explicit CMemoryByteStream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  // A position past the end is allowed; the next write fills the gap with zeros.
  ULONGLONG Seek(LONGLONG offset, UINT origin) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_bytes.size(); }

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  std::vector<std::uint8_t>& Bytes() { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
  ULONGLONG m_nPosition = 0;
};

}  // namespace plat
