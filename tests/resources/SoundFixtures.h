// Access to the committed sound fixtures (made by tools/make-sound-fixtures.sh) and to
// reference decodes of them.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/TStreamMemory.h"

inline std::string SoundFixturePath(const std::string& name) {
  return std::string(ORV_TEST_DATA_DIR) + "/sound/" + name;
}

inline std::vector<std::uint8_t> ReadSoundFixture(const std::string& name) {
  std::ifstream in(SoundFixturePath(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A memory stream holding the bytes, positioned at 0.
inline TStreamMemory* MakeMemoryStream(const std::vector<std::uint8_t>& bytes) {
  auto* stream = new TStreamMemory(1024);
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<UINT>(bytes.size()));
  stream->Seek(0, 0);
  return stream;
}

inline std::vector<std::int16_t> ToSamples(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return samples;
}
