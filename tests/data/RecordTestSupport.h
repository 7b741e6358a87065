// Helpers of the course-data tests: text blocks, archives in memory, recorded messages.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataListDesc.h"
#include "platform/core/MessageBoxRecorder.h"
#include "platform/core/Text.h"
#include "platform/storage/Archive.h"
#include "platform/storage/MemoryByteStream.h"

using Bytes = std::vector<std::uint8_t>;

// A text record block: the fields as zero-terminated UTF-16LE behind their byte count,
// or behind the given count.
inline Bytes MakeBlock(const std::vector<std::wstring>& fields, std::optional<std::uint32_t> length = {}) {
  Bytes body;
  for (const auto& f : fields) {
    const Bytes units = plat::ToUtf16LE(f);
    body.insert(body.end(), units.begin(), units.end());
    body.push_back(0);
    body.push_back(0);
  }
  const std::uint32_t l = length.value_or(static_cast<std::uint32_t>(body.size()));
  Bytes block(4 + body.size());
  for (int i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(l >> (8 * i));
  std::copy(body.begin(), body.end(), block.begin() + 4);
  // The reader may look at every byte the count names.
  if (block.size() < l + 4u) block.resize(l + 4u, 0xEE);
  return block;
}

// Runs f with an archive over a memory stream and returns the bytes written.
template <class F>
Bytes Store(F&& f) {
  plat::CMemoryByteStream stream;
  {
    plat::CArchive ar(&stream, plat::CArchive::store);
    f(ar);
    ar.Close();
  }
  return stream.Bytes();
}

// Runs f with a loading archive over the bytes.
template <class F>
void Load(const Bytes& bytes, F&& f) {
  plat::CMemoryByteStream stream(bytes);
  plat::CArchive ar(&stream, plat::CArchive::load);
  f(ar);
  ar.Close();
}

inline Bytes StoreList(DataListDesc& desc) {
  return Store([&](plat::CArchive& ar) { desc.Serialize(ar); });
}

inline void LoadList(const Bytes& bytes, DataListDesc& desc) {
  Load(bytes, [&](plat::CArchive& ar) { desc.Serialize(ar); });
}

// Records the texts of message boxes while it lives.
class MessageRecorder {
 public:
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const auto& r : m_recorder.Requests()) texts.push_back(r.text);
    return texts;
  }

 private:
  plat::MessageBoxRecorder m_recorder;
};
