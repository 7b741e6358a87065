/*
 * Turns icon files into 32-bit pictures and keeps the pictures behind icon handles. Loading reads
 * the bytes, picks one directory entry, decodes it as PNG or DIB, and stores the picture under a
 * new handle. The DIB path rebuilds the colour part as a bitmap file for DecodeBmp, then works out
 * transparency itself. Handles live in one map which, with its counter, is touched only under one
 * lock.
 */
#include "platform/draw/IconFile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/PathMap.h"
#include "platform/draw/PictureDraw.h"
#include "platform/draw/Surface.h"

namespace plat {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
// Checked after each chunk in LoadIconFile, so the buffer can pass it by at most one chunk before
// the file is refused.
constexpr std::size_t kLargestIconFile = 16u * 1024u * 1024u;

struct Entry {
  int width = 0;  // 0 in the directory means 256
  int bitCount = 0;
  DWORD size = 0;
  DWORD offset = 0;
};

// Copies the bytes because a field may sit at an unaligned address. It checks no bounds: the
// caller must know that sizeof(T) bytes are there.
template <class T>
T ReadLE(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The picture as 32 bits with alpha, every pixel opaque.
Picture ToOpaque32(const Picture& in) {
  Picture out;
  out.width = in.width;
  out.height = in.height;
  out.bitsPerPixel = 32;
  out.bits.assign(static_cast<std::size_t>(out.Stride()) * static_cast<std::size_t>(out.height), 0);
  for (int y = 0; y < in.height; ++y) {
    const BYTE* row = in.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(in.Stride());
    BYTE* dst = out.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.Stride());
    for (int x = 0; x < in.width; ++x) {
      BYTE* px = dst + static_cast<std::size_t>(x) * 4;
      if (in.bitsPerPixel == 8) {
        // An 8-bit picture reaches this point only from DecodeBmp, whose table has 256 entries, so
        // each byte value finds one.
        const RGBQUAD& q = in.colors[row[x]];
        px[0] = q.rgbBlue;
        px[1] = q.rgbGreen;
        px[2] = q.rgbRed;
      } else {
        const std::size_t step = static_cast<std::size_t>(in.bitsPerPixel / 8);
        std::memcpy(px, row + static_cast<std::size_t>(x) * step, 3);
      }
      // A 32-bit source keeps its own fourth byte, which DecodeDibImage needs to see whether the
      // image has alpha. Other depths get 255.
      px[3] = in.bitsPerPixel == 32 ? row[static_cast<std::size_t>(x) * 4 + 3] : 255;
    }
  }
  return out;
}

// A DIB image: the header's height is twice the picture's (colour rows, then the 1-bit mask).
std::optional<Picture> DecodeDibImage(const BYTE* data, std::size_t size) {
  if (size < kInfoHeaderSize) return std::nullopt;
  const DWORD headerSize = ReadLE<DWORD>(data);
  const LONG width = ReadLE<LONG>(data + 4);
  const LONG doubled = ReadLE<LONG>(data + 8);
  const WORD bitCount = ReadLE<WORD>(data + 14);
  const DWORD used = ReadLE<DWORD>(data + 32);
  // An odd height can't be split into colour and mask halves. The limits on width and height also
  // keep the row sizes below small.
  if (headerSize < kInfoHeaderSize || headerSize > size || width <= 0 || width > 1024 || doubled <= 0 ||
      doubled % 2 != 0 || doubled / 2 > 1024)
    return std::nullopt;
  const LONG height = doubled / 2;
  std::size_t colours = 0;
  if (bitCount <= 8) {
    const DWORD full = 1u << bitCount;
    colours = used == 0 || used > full ? full : used;
  }
  const std::size_t colourRows = static_cast<std::size_t>(Surface::StrideFor(width, bitCount)) * static_cast<std::size_t>(height);
  const std::size_t maskRows = static_cast<std::size_t>(Surface::StrideFor(width, 1)) * static_cast<std::size_t>(height);
  // A 32x32 image at 4 bits has 40 + 16 * 4 = 104 bytes before its pixels, then 32 * 16 = 512 of
  // colour and 32 * 4 = 128 of mask, 744 in all.
  const std::size_t pixelsAt = headerSize + colours * 4;
  // Each subtraction comes after the test that keeps it from going below zero, so the unsigned
  // values can't wrap.
  if (pixelsAt > size || colourRows > size - pixelsAt || maskRows > size - pixelsAt - colourRows) return std::nullopt;

  // The colour part is an ordinary DIB of half the height: decoded as a bitmap file.
  std::vector<BYTE> file(14 + pixelsAt + colourRows);
  file[0] = 'B';
  file[1] = 'M';
  const DWORD fileSize = static_cast<DWORD>(file.size());
  const DWORD offBits = static_cast<DWORD>(14 + pixelsAt);
  std::memcpy(file.data() + 2, &fileSize, 4);
  std::memcpy(file.data() + 10, &offBits, 4);
  std::memcpy(file.data() + 14, data, pixelsAt + colourRows);
  // Replaces the doubled height, 64 for a 32-pixel icon, with the real one. Otherwise DecodeBmp
  // would look for twice the rows, and the mask isn't copied.
  std::memcpy(file.data() + 14 + 8, &height, 4);
  const std::optional<Picture> colour = DecodeBmp(file.data(), file.size());
  if (!colour) return std::nullopt;
  Picture out = ToOpaque32(*colour);

  // Its own alpha counts when a 32-bit image has any; otherwise the mask's set bits are clear.
  bool ownAlpha = false;
  if (bitCount == 32) {
    // One non-zero alpha byte anywhere is enough; all zeros means the fourth byte was left unused,
    // and the mask decides.
    for (std::size_t i = 3; i < out.bits.size(); i += 4) ownAlpha = ownAlpha || out.bits[i] != 0;
  }
  if (!ownAlpha) {
    const BYTE* mask = data + pixelsAt + colourRows;
    const std::size_t maskStride = static_cast<std::size_t>(Surface::StrideFor(width, 1));
    for (LONG y = 0; y < height; ++y) {  // both bottom-up
      BYTE* row = out.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.Stride());
      for (LONG x = 0; x < width; ++x) {
        // The leftmost pixel is the top bit of its byte: x = 10 is in byte 1, shifted right by 7 -
        // 2 = 5.
        const bool clear = (mask[static_cast<std::size_t>(y) * maskStride + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
        row[static_cast<std::size_t>(x) * 4 + 3] = clear ? 0 : 255;
      }
    }
  }
  return out;
}

// The bytes decide the kind, not the directory entry. Data with a PNG signature that fails to
// decode is not tried again as a DIB.
std::optional<Picture> DecodeImage(const BYTE* data, std::size_t size) {
  static const BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
    const std::optional<Picture> png = DecodePng(data, size);
    if (!png) return std::nullopt;
    return png->bitsPerPixel == 32 ? *png : ToOpaque32(*png);
  }
  return DecodeDibImage(data, size);
}

std::mutex g_iconLock;
// Map nodes stay where they are when others come or go, so a pointer from GetIconPicture holds
// until that icon is destroyed.
std::map<HICON, Picture> g_icons;
std::uintptr_t g_nextIcon = 0x1C00;

}  // namespace

std::optional<Picture> DecodeIconFile(const BYTE* data, std::size_t size, int wantedWidth) {
  // Type 1 is an icon; cursor files have type 2 and are refused.
  if (!data || size < kDirectorySize || ReadLE<WORD>(data) != 0 || ReadLE<WORD>(data + 2) != 1) return std::nullopt;
  const std::size_t count = ReadLE<WORD>(data + 4);
  // Dividing the space left avoids a product: a 38-byte file has room for (38 - 6) / 16 = 2
  // entries.
  if (count == 0 || count > (size - kDirectorySize) / kEntrySize) return std::nullopt;
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* e = data + kDirectorySize + i * kEntrySize;
    Entry entry{e[0] == 0 ? 256 : e[0], ReadLE<WORD>(e + 6), ReadLE<DWORD>(e + 8), ReadLE<DWORD>(e + 12)};
    // One bad entry refuses the whole file, even if another would have been chosen.
    if (entry.offset > size || entry.size > size - entry.offset || entry.size == 0) return std::nullopt;
    entries.push_back(entry);
  }
  const Entry* chosen = &entries.front();
  if (wantedWidth > 0) {
    for (const Entry& e : entries) {
      const int distance = std::abs(e.width - wantedWidth);
      const int best = std::abs(chosen->width - wantedWidth);
      // For a wanted 32, widths 16 and 48 are both 16 away, so the deeper one wins. With equal
      // depth too, the earlier entry stays.
      if (distance < best || (distance == best && e.bitCount > chosen->bitCount)) chosen = &e;
    }
  }
  return DecodeImage(data + chosen->offset, chosen->size);
}

HICON CreateIconFromPicture(Picture picture) {
  std::lock_guard<std::mutex> lock(g_iconLock);
  const HICON icon = reinterpret_cast<HICON>(g_nextIcon);
  // Numbers only go up, so a destroyed icon's handle isn't given to the next icon.
  g_nextIcon += 4;
  g_icons.emplace(icon, std::move(picture));
  return icon;
}

const Picture* GetIconPicture(HICON icon) {
  std::lock_guard<std::mutex> lock(g_iconLock);
  const auto it = g_icons.find(icon);
  return it == g_icons.end() ? nullptr : &it->second;
}

BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lock(g_iconLock);
  // Erasing drops the picture too; a second call with the same handle finds nothing and returns
  // FALSE.
  return g_icons.erase(icon) != 0 ? TRUE : FALSE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  // The lock is released before drawing starts, so the icon must stay alive until DrawPicture
  // returns.
  const Picture* picture = GetIconPicture(icon);
  if (!picture) return FALSE;
  DrawPicture(hdc, *picture, x, y, picture->width, picture->height);
  return TRUE;
}

HICON LoadIconFile(std::wstring_view path) {
  const std::string host = ToHostPath(path);
  if (host.empty()) return nullptr;
  std::ifstream in(host, std::ios::binary);
  if (!in) return nullptr;
  std::vector<BYTE> bytes;
  bytes.reserve(4096);
  char buffer[4096];
  // The last short read fails but still delivers bytes, hence the gcount test: 5000 bytes arrive
  // as 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kLargestIconFile) return nullptr;
  }
  std::optional<Picture> picture = DecodeIconFile(bytes.data(), bytes.size());
  return picture ? CreateIconFromPicture(std::move(*picture)) : nullptr;
}

}  // namespace plat
