// Our own small encoders for the animation tests: taf files with raw, RLE8 and LZW frames.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace taf {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Rows top first; runs of equal pixels, each row ended by 0 0, the frame by 0 1.
inline std::vector<std::uint8_t> Rle8Encode(const std::vector<std::uint8_t>& pixels, int rowBytes, int height) {
  std::vector<std::uint8_t> out;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels.data() + y * rowBytes;
    for (int x = 0; x < rowBytes;) {
      int n = 1;
      while (x + n < rowBytes && n < 255 && row[x + n] == row[x]) ++n;
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(row[x]);
      x += n;
    }
    out.push_back(0);
    out.push_back(y == height - 1 ? 1 : 0);
  }
  return out;
}

// Writes codes most significant bit first.
struct CodeWriter {
  std::vector<std::uint8_t> out;
  std::uint32_t accumulator = 0;
  int bits = 0;

  void Write(int code, int width) {
    for (int b = width - 1; b >= 0; --b) {
      accumulator = accumulator << 1 | ((code >> b) & 1);
      if (++bits == 8) {
        out.push_back(static_cast<std::uint8_t>(accumulator));
        accumulator = 0;
        bits = 0;
      }
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (bits > 0) out.push_back(static_cast<std::uint8_t>(accumulator << (8 - bits)));
    bits = 0;
    return out;
  }
};

// LZW as the decoder reads it: a clear code first, codes most significant bit first, the
// code width following the decoder's dictionary (which trails the encoder's by one entry).
inline std::vector<std::uint8_t> LzwEncode(const std::vector<std::uint8_t>& data) {
  CodeWriter writer;
  int width = 9, limit = 512, decoderNext = 258, codesSinceClear = 0, next = 258;
  std::map<std::pair<int, int>, int> dictionary;
  auto write = [&](int code) { writer.Write(code, width); };
  auto emit = [&](int code) {
    write(code);
    if (++codesSinceClear >= 2 && decoderNext <= limit) {
      ++decoderNext;
      if (decoderNext == limit && width < 15) {
        ++width;
        limit = 1 << width;
      }
    }
  };
  write(256);
  int w = -1;
  for (std::uint8_t c : data) {
    if (w < 0) {
      w = c;
      continue;
    }
    const auto found = dictionary.find({w, c});
    if (found != dictionary.end()) {
      w = found->second;
      continue;
    }
    emit(w);
    if (next < 32768) dictionary[{w, c}] = next++;
    w = c;
  }
  if (w >= 0) emit(w);
  write(257);
  return writer.Finish();
}

// Codes of one width packed most significant bit first.
inline std::vector<std::uint8_t> PackCodes(const std::vector<int>& codes, int width) {
  CodeWriter writer;
  for (int code : codes) writer.Write(code, width);
  return writer.Finish();
}

struct Frame {
  std::uint32_t width, height, compression;
  std::vector<std::uint8_t> data;
};

// Magic, version word, frame count, 256 colours (red, green, blue), then the frames.
inline std::vector<std::uint8_t> TafFile(const std::vector<Frame>& frames, std::uint32_t magic = 0x434A,
                                         std::uint32_t count = 0xFFFFFFFF) {
  std::vector<std::uint8_t> out;
  PutLe(out, magic, 4);
  PutLe(out, 1, 2);
  PutLe(out, count == 0xFFFFFFFF ? static_cast<std::uint32_t>(frames.size()) : count, 4);
  for (int i = 0; i < 256; ++i) {
    out.push_back(static_cast<std::uint8_t>(i));
    out.push_back(static_cast<std::uint8_t>(255 - i));
    out.push_back(static_cast<std::uint8_t>(i / 2));
  }
  for (const Frame& f : frames) {
    PutLe(out, 1, 2);
    PutLe(out, f.width, 4);
    PutLe(out, f.height, 4);
    PutLe(out, static_cast<std::uint32_t>(f.data.size()), 4);
    PutLe(out, f.compression, 4);
    out.insert(out.end(), f.data.begin(), f.data.end());
  }
  return out;
}

}  // namespace taf
