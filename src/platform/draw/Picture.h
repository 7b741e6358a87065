// Picture files: BMP, JPEG, PNG and GIF decoded into DIB form (bottom-up rows,
// 4-byte stride, blue-green-red byte order), and PNG writing of any surface.
// Decoders check every length; bad data gives no picture, never a crash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/Surface.h"

namespace plat {

struct Picture {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;           // 8 (with colors), 24, or 32 (alpha in the fourth byte)
  std::vector<RGBQUAD> colors;     // for 8 bits
  std::vector<BYTE> bits;          // bottom-up rows of Surface::StrideFor(width, bitsPerPixel) bytes
  int transparentIndex = -1;       // GIF: the transparent colour index

  int Stride() const { return Surface::StrideFor(width, bitsPerPixel); }
  // A 40-byte header followed by the colour table, ready for the DIB calls.
  std::vector<BYTE> InfoBlock() const;
  const BITMAPINFO* Info(std::vector<BYTE>& block) const {
    block = InfoBlock();
    return reinterpret_cast<const BITMAPINFO*>(block.data());
  }
};

std::optional<Picture> DecodePicture(const void* data, std::size_t size);
std::optional<Picture> LoadPictureFile(const std::string& path);

std::optional<Picture> DecodeBmp(const BYTE* data, std::size_t size);
std::optional<Picture> DecodePng(const BYTE* data, std::size_t size);
std::optional<Picture> DecodeJpeg(const BYTE* data, std::size_t size);
std::optional<Picture> DecodeGif(const BYTE* data, std::size_t size);

// The surface as an RGB PNG (top row first).
std::vector<BYTE> EncodePng(const Surface& surface);
bool SavePng(const std::string& path, const Surface& surface);

}  // namespace plat
