// Random-access bytes a compound file is read from: an open file or a block in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace plat {

class CCompoundSource {
 public:
  virtual ~CCompoundSource() = default;
  // Reads up to count bytes at offset; the number read (fewer only at the end or on error).
  virtual std::size_t ReadAt(ULONGLONG offset, void* buffer, std::size_t count) const = 0;
  virtual ULONGLONG Size() const = 0;
};

class CCompoundMemorySource : public CCompoundSource {
 public:
  explicit CCompoundMemorySource(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}
  std::size_t ReadAt(ULONGLONG offset, void* buffer, std::size_t count) const override;
  ULONGLONG Size() const override { return m_bytes.size(); }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// An open file; the descriptor is closed with the object.
class CCompoundFileSource : public CCompoundSource {
 public:
  explicit CCompoundFileSource(int fd);
  ~CCompoundFileSource() override;
  CCompoundFileSource(const CCompoundFileSource&) = delete;
  CCompoundFileSource& operator=(const CCompoundFileSource&) = delete;
  std::size_t ReadAt(ULONGLONG offset, void* buffer, std::size_t count) const override;
  ULONGLONG Size() const override { return m_nSize; }
  int Descriptor() const { return m_fd; }

 private:
  int m_fd;
  ULONGLONG m_nSize = 0;
};

}  // namespace plat
