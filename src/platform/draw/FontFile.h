// A font file mapped read-only into memory once and shared by every face opened from it: the
// text styles ask for a few files at many sizes, and FreeType reads a memory face in place, so the
// file is opened, mapped and paged in once instead of once per size.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace plat {

class FontFile {
 public:
  // The mapping of path, shared while any face holds it; null when the file cannot be read.
  static std::shared_ptr<const FontFile> Open(const std::string& path);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  const unsigned char* Bytes() const { return m_pBytes; }
  std::size_t Size() const { return m_nSize; }

 private:
  FontFile(const unsigned char* bytes, std::size_t size) : m_pBytes(bytes), m_nSize(size) {}

  const unsigned char* m_pBytes;
  std::size_t m_nSize;
};

}  // namespace plat
