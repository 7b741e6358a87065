/*
 * Loads, saves and frees a picture resource made of a header record and separate picture files,
 * and turns its frames into bitmaps. Load reads the record through LoadFrameData, which then looks
 * for one taf file, for numbered jpg files and last for numbered bmp files. The three readers fill
 * the same frame list and raise the same size maxima in the header words. RealizeFrames draws the
 * loaded frames into bitmaps under a palette built from m_colours. Sequences live in the header,
 * which is what SaveToStream writes. A process-wide shared palette lends colours to pictures that
 * bring none.
 */
#include "resources/TResourceAnimation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/core/Exceptions.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/Picture.h"
#include "resources/LibraryPaths.h"
#include "resources/LzwDecoder.h"
#include "resources/ResourceError.h"
#include "resources/ResourceFactory.h"
#include "resources/ResourceType.h"
#include "resources/Rle8Decoder.h"
#include "resources/TLibrary.h"
#include "resources/TResourceHeader.h"
#include "resources/TStream.h"

IMPLEMENT_SERIAL(TResourceAnimation, TResource, 1)

using plat::BITMAPFILEHEADER;
using plat::BITMAPINFOHEADER;
using plat::RGBQUAD;

namespace {

// Frames larger than this in either direction, and more frames than this, are not pictures
// this program shows: they are refused before anything is allocated for them.
constexpr LONG kMaxSide = 8192;
// LoadFrameData tests the count against this before EnsureFrames sizes the frame list by it, and
// MakeDefaultSequence caps its entries with it.
constexpr DWORD kMaxFrames = 100000;
// Pixels all frames of one taf file may decode to: compressed frames cannot make a small
// file claim more memory than this.
constexpr std::size_t kMaxTafPixels = std::size_t{256} << 20;
// Files of more bytes are not read.
constexpr DWORD kMaxFileSize = 256u << 20;

// Builds the value byte by byte, so neither the alignment of p nor the byte order of the machine
// matters: 0A 01 00 00 gives 10 + 256 = 266. The caller must have checked that four bytes are
// there.
DWORD Le32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

WORD Le16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }

// False only means the stream is too long, which is tested before the buffer is allocated. A short
// read still succeeds with out cut to the bytes received, so callers must check out.size() and not
// the stream's length.
bool ReadAll(TStream* stream, std::vector<BYTE>& out) {
  const DWORD length = stream->GetLength();
  if (length > kMaxFileSize) return false;
  out.resize(length);
  stream->Seek(0, 0);
  const UINT got = length ? stream->Read(out.data(), length) : 0;
  out.resize(got);
  return true;
}

// The colours start as 256 zeroed entries, so readers can index 0 to 255 even when no palette has
// been loaded. Once loaded is set, LoadSharedPalette no longer looks at the file.
struct SharedPaletteState {
  std::mutex mutex;
  std::vector<RGBQUAD> colours = std::vector<RGBQUAD>(256);
  bool loaded = false;
};

SharedPaletteState& PaletteState() {
  static SharedPaletteState state;
  return state;
}

std::wstring FrameFileName(const std::wstring& kind, const std::wstring& name, const std::wstring& folder, int index,
                           const wchar_t* extension) {
  // The index is padded to at least four digits and follows the folder text directly: index 7 with
  // "bmp" gives kind\name\folder0007.bmp.
  wchar_t number[16];
  std::swprintf(number, 16, L"%04d", index);
  return kind + L"\\" + name + L"\\" + folder + number + L"." + extension;
}

// An animation is made even when its record cannot be opened: its Load reports "No Stream".
TResource* BuildAnimation(TStream* stream, TLibrary* library, int type, DWORD id) {
  return new TResourceAnimation(stream, library, type, id);
}

// Animations, backdrops and cursors are all pictures.
const ResourceFactoryRegistrar kAnimationFactory(Animation, {L"Resource.trd", &BuildAnimation});
const ResourceFactoryRegistrar kBackDropFactory(BackDrop, {L"Resource.trd", &BuildAnimation});
const ResourceFactoryRegistrar kCursorFactory(Cursor, {L"Resource.trd", &BuildAnimation});

// A 40-byte header of one plane and 256 table entries behind it.
BITMAPINFOHEADER* MakeInfo(AnimationFrame& frame, LONG width, LONG height, WORD bits, DWORD compression,
                           DWORD imageSize) {
  // Always 40 + 1024 = 1064 zeroed bytes, so callers can fill a whole table of 256 entries behind
  // the header without checking for room.
  frame.m_info.assign(sizeof(BITMAPINFOHEADER) + 1024, 0);
  BITMAPINFOHEADER* info = frame.Header();
  info->biSize = 40;
  info->biWidth = width;
  info->biHeight = height;
  info->biPlanes = 1;
  info->biBitCount = bits;
  info->biCompression = compression;
  info->biSizeImage = imageSize;
  return info;
}

}  // namespace

TResourceAnimation::TResourceAnimation() { RecomputeCost(); }

TResourceAnimation::TResourceAnimation(TStream* stream, TLibrary* library, int type, DWORD id)
    : TResource(stream, type, library, id) {
  RecomputeCost();
}

TResourceAnimation::~TResourceAnimation() { DeletePalettes(); }

// Shared palette ------------------------------------------------------------------------

const std::vector<RGBQUAD>& TResourceAnimation::SharedPalette() { return PaletteState().colours; }

// Takes at most 256 colours; a shorter list leaves the remaining entries black. Setting loaded
// keeps a later LoadSharedPalette from replacing these colours with those of the file.
void TResourceAnimation::SetSharedPalette(const std::vector<RGBQUAD>& colours) {
  SharedPaletteState& state = PaletteState();
  std::lock_guard lock(state.mutex);
  state.colours.assign(256, RGBQUAD{});
  std::copy_n(colours.begin(), std::min<std::size_t>(colours.size(), 256), state.colours.begin());
  state.loaded = true;
}

bool TResourceAnimation::LoadSharedPalette() {
  SharedPaletteState& state = PaletteState();
  std::lock_guard lock(state.mutex);
  if (state.loaded) return true;
  // The path is relative, so the file is looked for in the current directory. A failure leaves
  // loaded unset and the next call tries again.
  std::ifstream in("palette.bmp", std::ios::binary);
  if (!in || !ReadPaletteFile(in, state.colours)) return false;
  state.loaded = true;
  return true;
}

bool TResourceAnimation::ReadPaletteFile(std::istream& in, std::vector<RGBQUAD>& colours) {
  BYTE headers[54];
  if (!in.read(reinterpret_cast<char*>(headers), sizeof(headers))) return false;
  DWORD count = Le32(headers + 14 + 32);  // biClrUsed
  // A count of 0 or above 256 is taken as a full table. With a count of 16, 64 bytes are read and
  // entries 16 to 255 become black. The colours are replaced only after both reads have succeeded,
  // so a short file leaves the old ones in place.
  if (count < 1 || count > 256) count = 256;
  std::vector<BYTE> table(count * 4);
  if (!in.read(reinterpret_cast<char*>(table.data()), static_cast<std::streamsize>(table.size()))) return false;
  colours.assign(256, RGBQUAD{});
  for (DWORD i = 0; i < count; ++i) colours[i] = RGBQUAD{table[4 * i], table[4 * i + 1], table[4 * i + 2], 0};
  return true;
}

// Loading -------------------------------------------------------------------------------

int TResourceAnimation::Load(int flip, int decode, int tryTaf) {
  // A loaded animation is not read again; FreeData clears m_nLoaded to make the next call start
  // over.
  if (!m_nLoaded) {
    if (!m_pStream) {
      SetError(NoStream, FALSE);
      // Replaces the code just set, so when both are missing the library is the one reported.
      if (!m_pLibrary) SetError(NoLibrary, FALSE);
    } else if (!m_pLibrary) {
      SetError(NoLibrary, FALSE);
    } else {
      try {
        LoadFrameData(flip, decode, tryTaf);
      } catch (const plat::CArchiveException&) {
        // A record cut short or otherwise unreadable holds no frames; the next Load tries again.
        FreeData(FALSE, TRUE);
        // Set after FreeData has dropped whatever frames were already read, so no half-filled list
        // remains.
        SetError(NoFrames, FALSE);
      }
    }
  }
  RecomputeCost();
  ReportError(m_bVerbose);
  return m_nLoaded;
}

void TResourceAnimation::EnsureFrames() {
  // Takes the length from header word 0, so the record must have been read and its count checked
  // first. An existing list is left alone, which lets each frame reader call this without losing
  // the frames read before it.
  if (!m_pFrames) m_pFrames = std::make_unique<std::vector<AnimationFrame>>(m_pHeader->m_adwWords[0]);
}

int TResourceAnimation::LoadFrameData(int flip, int decode, int tryTaf) {
  // This also frees the previous frames and sequences, so a failure here leaves the animation
  // empty.
  if (!LoadFromStream(m_pStream)) return 0;
  DWORD* words = m_pHeader->m_adwWords;
  if (words[AnimationHeader::kFrameCount] == 0) {
    SetError(NoFrames, FALSE);
    return 0;
  }
  if (words[AnimationHeader::kFrameCount] > kMaxFrames) {
    SetError(TooManyFrames, FALSE);
    return 0;
  }
  const int frameCount = static_cast<int>(words[AnimationHeader::kFrameCount]);
  // The readers only ever raise these two maxima, so they must start from 0 or sizes in the stored
  // record would survive the load.
  words[AnimationHeader::kWidestRow] = 0;
  words[AnimationHeader::kTallest] = 0;
  m_pFrames.reset();
  EnsureFrames();

  // After these calls folder serves as the stem of the picture files' names: the paths below
  // append ".taf" or a frame number to it.
  std::wstring folder = m_pStream->GetFilePath();
  GetFolderPart(folder);
  GetFileNamePart(folder, false);
  const std::wstring* name = m_pLibrary->GetWord(m_dwID);
  // A resource whose id has no word in the library has no path to its pictures. It counts as
  // loaded, with its frames present but empty.
  if (!name) {
    m_nLoaded = 1;
    return 1;
  }
  const std::wstring kind = GetKindFolder(m_nType);

  if (tryTaf) {
    TStream* stream = m_pLibrary->OpenStream(kind + L"\\" + *name + L"\\" + folder + L".taf", TRUE);
    if (stream) {
      // An opened taf file completes the load whatever its reader found.
      ReadTafFile(stream, flip, decode);
      TLibrary::ReleaseStream(stream);
      m_nLoaded = 1;
      return 1;
    }
  }
  for (int i = 0; i < frameCount; ++i) {
    TStream* stream = m_pLibrary->OpenStream(FrameFileName(kind, *name, folder, i, L"jpg"), TRUE);
    if (!stream) {
      // A missing first jpg means the pictures are not stored as jpg, and the bmp loop below takes
      // over. A gap further on is an error instead: with three frames and only 0000 and 0001
      // present, the load fails at index 2 and bmp files are not tried.
      if (i == 0) break;
      SetError(TooManyFrames, FALSE);
      return 0;
    }
    const int ok = ReadJpgFrame(i, stream);
    TLibrary::ReleaseStream(stream);
    if (!ok) return 0;
    // Returning at the last frame means that the bmp loop is reached only through the break above.
    if (i == frameCount - 1) {
      m_nLoaded = 1;
      return 1;
    }
  }
  for (int j = 0; j < frameCount; ++j) {
    TStream* stream = m_pLibrary->OpenStream(FrameFileName(kind, *name, folder, j, L"bmp"), TRUE);
    if (!stream) {
      SetError(TooManyFrames, FALSE);
      return 0;
    }
    const int ok = ReadBmpFrame(j, stream, flip, decode);
    TLibrary::ReleaseStream(stream);
    if (!ok) return 0;
  }
  m_nLoaded = 1;
  return 1;
}

void TResourceAnimation::ReverseRows(AnimationFrame& frame, std::size_t dataSize) {
  if (frame.m_nHeight <= 0) return;
  // The row length comes from the data size, not from m_nRowBytes, so it also fits rows of 24-bit
  // pixels. With 12 bytes and 3 rows a row is 4 bytes: bytes 0-3 change places with 8-11 and the
  // middle row stays.
  const std::size_t row = dataSize / static_cast<std::size_t>(frame.m_nHeight);
  if (row == 0 || row * static_cast<std::size_t>(frame.m_nHeight) > frame.m_bits.size()) return;
  for (int top = 0, bottom = frame.m_nHeight - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(frame.m_bits.begin() + static_cast<std::ptrdiff_t>(top * row),
                     frame.m_bits.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                     frame.m_bits.begin() + static_cast<std::ptrdiff_t>(bottom * row));
}

// Expects the frame count at offset 6, 256 three-byte colours at offset 10 and the first frame at
// 10 + 768 = 778. Each frame is an 18-byte head followed by its data. LoadFrameData must have read
// the header record first, since the frame count is compared with it.
int TResourceAnimation::ReadTafFile(TStream* stream, int flip, int decode) {
  if (!stream || stream->GetLength() <= 1) {
    SetError(NoStream, FALSE);
    return 0;
  }
  std::vector<BYTE> file;
  // The order of the tests matters: ReadAll fills the buffer, and the size test guards the read of
  // the first four bytes and the fixed offsets below.
  if (!ReadAll(stream, file) || file.size() < 778 || Le32(file.data()) != kTafMagic) {
    SetError(InvalidTAFHeader, FALSE);
    return 0;
  }
  DWORD* words = m_pHeader->m_adwWords;
  // The frame list is sized by the record's count and the loop takes one file entry for each, so
  // the two counts must agree.
  if (Le32(file.data() + 6) != words[AnimationHeader::kFrameCount]) {
    SetError(FramesDontMatch, FALSE);
    return 0;
  }
  EnsureFrames();
  m_nColourCount = 256;
  words[AnimationHeader::kBitsPerPixel] = 8;
  m_colours.assign(1024, 0);
  // m_colours keeps four bytes for a colour, in the order red, green, blue and an unused 0;
  // BuildPalette relies on this layout.
  for (int i = 0; i < 256; ++i) std::memcpy(&m_colours[4 * i], &file[10 + 3 * i], 3);

  std::size_t pos = 778;
  std::size_t pixels = 0;
  for (AnimationFrame& frame : *m_pFrames) {
    // pos never passes the end of the file, because each advance is checked first, so the
    // subtraction cannot wrap. Stopping here keeps the frames already read and leaves the others
    // empty.
    if (file.size() - pos < 18) {
      SetError(InvalidDIBSize, FALSE);
      break;
    }
    const BYTE* head = file.data() + pos;
    const LONG width = static_cast<LONG>(Le32(head + 2));
    const LONG height = static_cast<LONG>(Le32(head + 6));
    const DWORD size = Le32(head + 10);
    const DWORD compression = Le32(head + 14);
    pos += 18;
    // The lowest LONG has no positive counterpart and negating it would overflow, so it becomes 0,
    // which the check below refuses.
    const LONG absHeight = height == LONG{-2147483647 - 1} ? 0 : (height < 0 ? -height : height);
    // A width out of range gives 0 here and is never multiplied; the check below then refuses the
    // frame.
    const int rowBytes = width > 0 && width <= kMaxSide ? AnimationFrame::RowBytes(width) : 0;
    // The frame must be a picture this program can hold, and its data must be in the file;
    // stored rows must fill the frame.
    const bool raw = compression != kCompressionRle8 && compression != kCompressionLzw;
    const std::size_t framePixels =
        width > 0 && absHeight > 0 ? static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(absHeight) : 0;
    // Compressed data may be shorter than the frame, so only raw data is held to framePixels. The
    // running total stays within kMaxTafPixels, which keeps the last subtraction from wrapping.
    // The budget is 268,435,456 bytes: a frame of 8192 rows of 8192 bytes takes a quarter of it.
    if (width <= 0 || width > kMaxSide || absHeight == 0 || absHeight > kMaxSide || size > file.size() - pos ||
        (raw && size < framePixels) || framePixels > kMaxTafPixels - pixels) {
      SetError(InvalidDIBSize, FALSE);
      break;
    }
    pixels += framePixels;
    BITMAPINFOHEADER* info = MakeInfo(frame, width, height, 8, compression, size);
    info->biClrUsed = 256;
    info->biClrImportant = 256;
    auto* table = reinterpret_cast<RGBQUAD*>(frame.m_info.data() + sizeof(BITMAPINFOHEADER));
    // RGBQUAD holds blue first while m_colours holds red first, hence the swapped indexes.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{m_colours[4 * i + 2], m_colours[4 * i + 1], m_colours[4 * i], 0};
    frame.m_nWidth = width;
    frame.m_nHeight = absHeight;
    frame.m_nRowBytes = rowBytes;
    words[AnimationHeader::kWidestRow] = std::max<DWORD>(words[AnimationHeader::kWidestRow], rowBytes);
    words[AnimationHeader::kTallest] = std::max<DWORD>(words[AnimationHeader::kTallest], absHeight);
    frame.m_bits.assign(file.begin() + static_cast<std::ptrdiff_t>(pos),
                        file.begin() + static_cast<std::ptrdiff_t>(pos + size));
    pos += size;
    const std::size_t capacity = static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(absHeight);
    if (decode && compression == kCompressionRle8) {
      std::vector<BYTE> out;
      // On failure the frame keeps its packed bytes and its header still names the compression, so
      // the two agree. The loop goes on with the next frame.
      if (Rle8Decoder::Decode(frame.m_bits.data(), frame.m_bits.size(), rowBytes, absHeight, out)) {
        frame.m_bits = std::move(out);
        info->biCompression = 0;
        info->biSizeImage = static_cast<DWORD>(frame.m_bits.size());
      } else {
        SetError(InvalidRLEData, FALSE);
      }
    } else if (decode && compression == kCompressionLzw) {
      std::vector<BYTE> out;
      // Unlike the run-length branch, a failed decode still replaces the bits: whatever was
      // decoded is padded with zeros and the frame is marked as uncompressed.
      if (!LzwDecoder::Decode(frame.m_bits.data(), frame.m_bits.size(), capacity, out)) SetError(InvalidRLEData, FALSE);
      // A short stream leaves the rest of the frame blank, so the bits always fill it.
      out.resize(capacity, 0);
      frame.m_bits = std::move(out);
      info->biCompression = 0;
      info->biSizeImage = static_cast<DWORD>(frame.m_bits.size());
    }
    // Done after decoding, because rows have a fixed length only in unpacked data.
    if (flip) ReverseRows(frame, frame.m_bits.size());
    // The 1064 bytes are the header and its table. A frame of 48 rows of 64 bytes holds 3072 bytes
    // of bits and so adds 4136 to kEmptyCost.
    frame.m_dwCost = AnimationFrame::kEmptyCost + 1064 + static_cast<DWORD>(frame.m_bits.size());
  }
  stream->CloseArchive();
  // Frames that ended the loop early also lead here; the stored error code tells of them, not the
  // return value.
  return 1;
}

int TResourceAnimation::ReadBmpFrame(int index, TStream* stream, int flip, int decode) {
  EnsureFrames();
  if (index < 0 || static_cast<std::size_t>(index) >= m_pFrames->size()) return 0;
  if (!stream || stream->GetLength() <= 1) {
    SetError(NoStream, FALSE);
    return 0;
  }
  std::vector<BYTE> file;
  // A bmp file starts with the letters "BM", which read as a little-endian word are 0x4D42. The
  // size test makes room for both headers before they are copied out.
  if (!ReadAll(stream, file) || file.size() < 2 || Le16(file.data()) != 0x4D42 ||
      file.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) {
    SetError(InvalidDIBHeader, FALSE);
    return 0;
  }
  BITMAPFILEHEADER fileHeader;
  BITMAPINFOHEADER info;
  std::memcpy(&fileHeader, file.data(), sizeof(fileHeader));
  std::memcpy(&info, file.data() + sizeof(fileHeader), sizeof(info));
  if (info.biCompression != 0 && info.biCompression != kCompressionRle8) {
    SetError(InvalidCompression, FALSE);
    return 0;
  }
  if (info.biSize != 40) {
    SetError(InvalidDIBSize, FALSE);
    return 0;
  }
  if (info.biPlanes != 1 || (info.biBitCount != 8 && info.biBitCount != 24)) {
    SetError(InvalidBitDepth, FALSE);
    return 0;
  }
  if (info.biCompression == kCompressionRle8 && info.biBitCount != 8) {
    SetError(InvalidCompression, FALSE);
    return 0;
  }
  // A count of 0 stands for the full 256 entries. 24-bit pictures go through the same rule, as
  // they are given a table too.
  const DWORD colours = info.biClrUsed == 0 ? 256 : info.biClrUsed;
  const LONG absHeight =
      info.biHeight == LONG{-2147483647 - 1} ? 0 : (info.biHeight < 0 ? -info.biHeight : info.biHeight);
  // Sizes that do not fit the data are errors, never reads past it.
  if (colours > 256 || info.biWidth <= 0 || info.biWidth > kMaxSide || absHeight == 0 || absHeight > kMaxSide) {
    SetError(InvalidDIBSize, FALSE);
    return 0;
  }
  // Tracks where the next part of the file begins: the table or, for a 24-bit picture, the bits.
  // The bits are taken to follow directly, without consulting the offset in the file header.
  std::size_t pos = sizeof(fileHeader) + sizeof(info);
  AnimationFrame& frame = (*m_pFrames)[static_cast<std::size_t>(index)];
  frame.m_info.assign(sizeof(BITMAPINFOHEADER) + 4 * colours, 0);
  if (info.biBitCount == 24) {
    // A 24-bit picture needs no table of its own, so the shared colours fill it. At most 256
    // entries are copied, which is the shared palette's full length.
    const std::vector<RGBQUAD>& shared = SharedPalette();
    std::memcpy(frame.m_info.data() + sizeof(info), shared.data(), 4 * colours);
  } else {
    if (file.size() - pos < 4 * colours) {
      SetError(InvalidDIBSize, FALSE);
      return 0;
    }
    std::memcpy(frame.m_info.data() + sizeof(info), file.data() + pos, 4 * colours);
    pos += 4 * colours;
  }
  // Rows are padded to whole 32-bit units. A 24-bit row of 5 pixels has 120 bits; (120 + 31) / 32
  // = 4 units, which makes 16 bytes.
  const std::size_t stride = static_cast<std::size_t>((info.biBitCount * info.biWidth + 31) / 32) * 4;
  // The size may be left at 0 for plain rows, since it follows from the stride and height. For
  // packed data it cannot be derived, so there it is an error.
  if (info.biSizeImage == 0) {
    if (info.biCompression == kCompressionRle8) {
      SetError(InvalidDIBSize, FALSE);
      return 0;
    }
    info.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(absHeight));
  }
  if (info.biSizeImage > file.size() - pos ||
      (info.biCompression == 0 && info.biSizeImage < stride * static_cast<std::size_t>(absHeight))) {
    SetError(InvalidDIBSize, FALSE);
    return 0;
  }
  // Copied only now so that the frame's header carries the size filled in above.
  std::memcpy(frame.m_info.data(), &info, sizeof(info));
  frame.m_fileHeader = fileHeader;
  frame.m_nWidth = info.biWidth;
  frame.m_nHeight = absHeight;
  // RowBytes knows only the width, not the bit depth. To step through the bits of a 24-bit frame
  // use the stride, not this value.
  frame.m_nRowBytes = AnimationFrame::RowBytes(info.biWidth);
  DWORD* words = m_pHeader->m_adwWords;
  words[AnimationHeader::kWidestRow] = std::max<DWORD>(words[AnimationHeader::kWidestRow], frame.m_nRowBytes);
  words[AnimationHeader::kTallest] = std::max<DWORD>(words[AnimationHeader::kTallest], absHeight);
  frame.m_bits.assign(file.begin() + static_cast<std::ptrdiff_t>(pos),
                      file.begin() + static_cast<std::ptrdiff_t>(pos + info.biSizeImage));
  // Failed decoding keeps the packed bytes along with a header that still names their compression.
  if (decode && info.biCompression == kCompressionRle8) {
    std::vector<BYTE> out;
    if (Rle8Decoder::Decode(frame.m_bits.data(), frame.m_bits.size(), static_cast<int>(stride), absHeight, out)) {
      frame.m_bits = std::move(out);
      frame.Header()->biCompression = 0;
      frame.Header()->biSizeImage = static_cast<DWORD>(frame.m_bits.size());
    } else {
      SetError(InvalidRLEData, FALSE);
    }
  }
  // A positive height means the file holds the bottom row first. Uncompressed rows therefore end
  // up top row first when flip is 0 and bottom row first when it is set, whichever way the file
  // stored them. A top-down file is reversed only with flip set.
  if ((flip != 0) != (info.biHeight >= 0)) ReverseRows(frame, frame.m_bits.size());
  frame.m_dwCost = AnimationFrame::kEmptyCost + 40 + 4 * colours + static_cast<DWORD>(frame.m_bits.size());
  // The first frame's table and bit depth stand for the whole animation; later frames keep their
  // own table in m_info only.
  if (index == 0) {
    m_nColourCount = static_cast<int>(colours);
    words[AnimationHeader::kBitsPerPixel] = info.biBitCount;
    m_colours.assign(1024, 0);
    const auto* table = reinterpret_cast<const RGBQUAD*>(frame.m_info.data() + sizeof(info));
    for (DWORD i = 0; i < colours; ++i) {
      m_colours[4 * i] = table[i].rgbRed;
      m_colours[4 * i + 1] = table[i].rgbGreen;
      m_colours[4 * i + 2] = table[i].rgbBlue;
    }
  }
  return 1;
}

int TResourceAnimation::ReadJpgFrame(int index, TStream* stream) {
  EnsureFrames();
  if (index < 0 || static_cast<std::size_t>(index) >= m_pFrames->size()) return 0;
  if (!stream || stream->GetLength() <= 1) {
    SetError(NoStream, FALSE);
    return 0;
  }
  // The colours do not come from the jpg files, so they are set up once, with the first frame. If
  // the palette file cannot be read, the shared colours are used as they stand. BuildPalette needs
  // m_colours and the count, so it comes last.
  if (index == 0) {
    LoadSharedPalette();
    m_nColourCount = 256;
    m_colours.assign(1024, 0);
    const std::vector<RGBQUAD>& shared = SharedPalette();
    for (int i = 0; i < 256; ++i) {
      m_colours[4 * i] = shared[i].rgbRed;
      m_colours[4 * i + 1] = shared[i].rgbGreen;
      m_colours[4 * i + 2] = shared[i].rgbBlue;
    }
    BuildPalette();
  }
  std::vector<BYTE> file;
  if (!ReadAll(stream, file)) return 0;
  auto picture = plat::DecodeJpeg(file.data(), file.size());
  if (!picture || picture->width <= 0 || picture->height <= 0 || picture->width > kMaxSide ||
      picture->height > kMaxSide)
    return 0;
  const int width = picture->width, height = picture->height;
  // Rounds the row up to a multiple of 4 bytes: for a width of 5, (120 + 31) / 8 = 18, and
  // clearing the low two bits gives 16.
  const std::size_t stride = static_cast<std::size_t>(((width * 24 + 31) / 8) & ~3);
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(height), 0);
  // The decoder's rows may have another length than the frame's, so source and destination are
  // stepped with separate strides.
  const std::size_t sourceStride = static_cast<std::size_t>(picture->Stride());
  for (int y = 0; y < height; ++y) {
    const BYTE* source = picture->bits.data() + static_cast<std::size_t>(y) * sourceStride;
    BYTE* dest = bits.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      if (picture->bitsPerPixel == 8) {
        // An 8-bit pixel is looked up in the picture's own colours, and an index past their end
        // gives black.
        const RGBQUAD c = source[x] < picture->colors.size() ? picture->colors[source[x]] : RGBQUAD{};
        dest[3 * x] = c.rgbBlue, dest[3 * x + 1] = c.rgbGreen, dest[3 * x + 2] = c.rgbRed;
      } else {
        const int bytes = picture->bitsPerPixel / 8;
        // Copies the first three bytes of a pixel, so a fourth byte, if there is one, is dropped.
        std::memcpy(dest + 3 * x, source + bytes * x, 3);
      }
    }
  }
  AnimationFrame& frame = (*m_pFrames)[static_cast<std::size_t>(index)];
  MakeInfo(frame, width, height, 24, 0, static_cast<DWORD>(bits.size()));
  std::memcpy(frame.m_info.data() + sizeof(BITMAPINFOHEADER), SharedPalette().data(), 1024);
  frame.m_bits = std::move(bits);
  frame.m_nWidth = width;
  frame.m_nHeight = height;
  frame.m_nRowBytes = AnimationFrame::RowBytes(width);
  DWORD* words = m_pHeader->m_adwWords;
  words[AnimationHeader::kWidestRow] = std::max<DWORD>(words[AnimationHeader::kWidestRow], frame.m_nRowBytes);
  words[AnimationHeader::kTallest] = std::max<DWORD>(words[AnimationHeader::kTallest], height);
  words[AnimationHeader::kBitsPerPixel] = 24;
  frame.m_dwCost = AnimationFrame::kEmptyCost + 1068 + static_cast<DWORD>(frame.m_bits.size());
  return 1;
}

// Palettes and bitmaps ------------------------------------------------------------------

void TResourceAnimation::DeletePalettes() {
  // Clearing both members makes repeated calls harmless; FreeData, BuildPalette and the destructor
  // all come through here.
  if (m_hPalette) plat::DeleteObject(m_hPalette);
  m_hPalette = nullptr;
  m_pPalette.reset();
}

void TResourceAnimation::BuildPalette() {
  DeletePalettes();
  const int count = std::clamp(m_nColourCount, 0, 256);
  // LOGPALETTE is a header with its entries trailing behind it, so it is laid out in a byte block
  // with room for 256 of them, whatever the count.
  std::vector<BYTE> block(sizeof(plat::LOGPALETTE) + 256 * sizeof(plat::PALETTEENTRY), 0);
  auto* logical = reinterpret_cast<plat::LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(count);
  plat::PALETTEENTRY* entries = logical->palPalEntry;
  for (int i = 0; i < count && static_cast<std::size_t>(4 * i + 2) < m_colours.size(); ++i)
    entries[i] = plat::PALETTEENTRY{m_colours[4 * i], m_colours[4 * i + 1], m_colours[4 * i + 2], 0};
  // The first and last ten entries are the system's; in between, pure black and white and
  // repeated colours are moved aside so that every entry stays distinct when realized.
  const int first = 10, last = count - 11;
  // With 256 colours this covers entries 10 to 245. With 20 or fewer, last is below first and
  // nothing is changed.
  for (int i = first; i <= last; ++i) {
    plat::PALETTEENTRY& e = entries[i];
    if (e.peRed == 0 && e.peGreen == 0 && e.peBlue == 0)
      e = plat::PALETTEENTRY{4, 0, 1, 0};
    else if (e.peRed == 255 && e.peGreen == 255 && e.peBlue == 255)
      e = plat::PALETTEENTRY{255, 251, 240, 0};
  }
  // Each repeat becomes (255, 0, k) with k counting down. Two black entries have both become (4,
  // 0, 1) by now, so the second turns into (255, 0, 254); this is why the black and white pass
  // comes first. At most 235 entries can be replaced, so k cannot run below 0.
  BYTE k = 254;
  for (int i = first; i <= last; ++i) {
    for (int j = first; j < i; ++j) {
      if (entries[j] == entries[i]) {
        entries[i] = plat::PALETTEENTRY{255, 0, k, 0};
        --k;
        break;
      }
    }
  }
  // The same colours are made into two separate palettes: the raw handle is what RealizeFrames
  // selects, the object is what GetPalette hands out.
  m_hPalette = plat::CreatePalette(logical);
  m_pPalette = std::make_unique<plat::CPalette>();
  m_pPalette->CreatePalette(logical);
}

// Built on first demand and owned by the animation. The pointer goes stale when BuildPalette or
// FreeData runs, so RealizeFrames invalidates it too.
plat::CPalette* TResourceAnimation::GetPalette() {
  if (!m_pPalette) BuildPalette();
  return m_pPalette.get();
}

HGDIOBJ TResourceAnimation::BuildFrameBitmap(AnimationFrame& frame, HDC target, HDC memory) {
  // A frame whose bits were given up keeps the bitmap it already has.
  if (frame.m_bits.empty() || !frame.Info()) return nullptr;
  // The bitmap object's share is added only the first time, so rebuilding does not inflate the
  // cost.
  if (!frame.m_pBitmap) frame.m_dwCost += 8;
  frame.m_pBitmap = std::make_unique<plat::CBitmap>();
  frame.m_pBitmap->CreateCompatibleBitmap(target, frame.m_nWidth, frame.m_nHeight);
  HGDIOBJ previous = plat::SelectObject(memory, frame.m_pBitmap->GetSafeHandle());
  // Fewer lines than the frame's height are not reported to the user.
  plat::StretchDIBits(memory, 0, 0, frame.m_nWidth, frame.m_nHeight, 0, 0, frame.m_nWidth, frame.m_nHeight,
                      frame.m_bits.data(), frame.Info(), plat::DIB_RGB_COLORS, plat::SRCCOPY);
  // Takes the frame's bitmap out of the memory DC again, so that it is free for use elsewhere and
  // the DC can take the next one.
  plat::SelectObject(memory, previous);
  return previous;
}

void TResourceAnimation::RealizeFrames(plat::CDC* dc, int freeBits) {
  // The palette must exist before the frames are drawn, since it is selected into the memory DC
  // for all of them.
  BuildPalette();
  HDC target = dc ? dc->GetSafeHdc() : nullptr;
  HDC memory = plat::CreateCompatibleDC(target);
  HPALETTE previous = plat::SelectPalette(memory, m_hPalette, FALSE);
  plat::RealizePalette(memory);
  if (m_pFrames) {
    for (AnimationFrame& frame : *m_pFrames) {
      BuildFrameBitmap(frame, target ? target : memory, memory);
      // Swapping with an empty vector releases the memory, which clear() need not do. The pixels
      // are then only in the bitmap.
      if (freeBits) std::vector<BYTE>().swap(frame.m_bits);
    }
  }
  // The old palette goes back before the DC is deleted, so m_hPalette is not left selected in it.
  plat::SelectPalette(memory, previous, FALSE);
  plat::DeleteDC(memory);
  RecomputeCost();
}

// Sequences -----------------------------------------------------------------------------

AnimationSequence* TResourceAnimation::FindSequence(const std::wstring& name) {
  // An empty name asks for the current sequence. The result points into the header's list and is
  // valid only until that list changes, for example through FreeData or MakeDefaultSequence.
  const std::wstring& wanted = name.empty() ? m_pHeader->m_strCurrentSequence : name;
  for (AnimationSequence& sequence : m_pHeader->m_sequences)
    if (sequence.m_strName == wanted) return &sequence;
  return nullptr;
}

std::wstring TResourceAnimation::GetCurrentSequenceName() {
  // With no current sequence chosen, the first one becomes current and is remembered; the name
  // stays empty if there are none.
  if (m_pHeader->m_strCurrentSequence.empty() && !m_pHeader->m_sequences.empty())
    m_pHeader->m_strCurrentSequence = m_pHeader->m_sequences.front().m_strName;
  return m_pHeader->m_strCurrentSequence;
}

// An unknown name returns 0 and leaves the current sequence as it was.
int TResourceAnimation::SelectSequence(const std::wstring& name) {
  for (const AnimationSequence& sequence : m_pHeader->m_sequences) {
    if (sequence.m_strName == name) {
      m_pHeader->m_strCurrentSequence = name;
      return 1;
    }
  }
  return 0;
}

void TResourceAnimation::MakeDefaultSequence() {
  AnimationSequence sequence;
  // Capped while still unsigned, so the conversion to int cannot turn a huge count negative.
  int entries = static_cast<int>(std::min<DWORD>(m_pHeader->m_adwWords[AnimationHeader::kFrameCount], kMaxFrames));
  if (m_nType == Cursor) {
    sequence.m_strName = L"HotSpot";
    entries = 1;
  } else if (m_nType == BackDrop) {
    sequence.m_strName = L"BackDrop";
    entries = 1;
  } else {
    sequence.m_strName = L"StandStill";
  }
  sequence.m_dwValue = 0;
  sequence.m_frames.resize(static_cast<std::size_t>(entries));
  // Plays the frames in stored order: three frames give 0, 1, 2, while a cursor or backdrop gets
  // frame 0 alone.
  for (int i = 0; i < entries; ++i) sequence.m_frames[static_cast<std::size_t>(i)].m_nFrame = i;
  m_pHeader->m_strCurrentSequence = sequence.m_strName;
  // Replaces the whole list, so the count word below must be 1 to match it.
  m_pHeader->m_sequences.assign(1, sequence);
  m_pHeader->m_adwWords[AnimationHeader::kSequenceCount] = 1;
}

// Saving, loading and freeing -----------------------------------------------------------

BOOL TResourceAnimation::SaveToStream(TStream* stream) {
  if (!stream) return FALSE;
  // Empties the stream first, so a record shorter than the old one leaves no remains behind it.
  stream->SetLength(0);
  plat::CArchive* ar = WriteHeader(1, stream);
  if (!ar) return FALSE;
  // Must come before Write, so that a saved record holds at least one sequence.
  if (m_pHeader->m_sequences.empty()) MakeDefaultSequence();
  m_pHeader->Write(*ar);
  stream->CloseArchive();
  return TRUE;
}

BOOL TResourceAnimation::LoadFromStream(TStream* stream) {
  // Runs before the stream is even tested, so the old contents are gone whether or not the load
  // succeeds.
  FreeData(FALSE, TRUE);
  if (!stream) return FALSE;
  TResourceHeader header;
  plat::CArchive* ar = ReadHeader(header, stream);
  if (!ar) return FALSE;
  // The record's type must be this object's own; a cursor's record is refused by a backdrop
  // although both are pictures. This error is shown at once, not just stored.
  if (static_cast<int>(header.m_dwType) != m_nType) {
    stream->CloseArchive();
    SetError(WrongResourceType, TRUE);
    return FALSE;
  }
  try {
    m_pHeader->Read(*ar);
  } catch (...) {
    // The archive is closed on the way out as well, and the exception goes on to Load, which turns
    // an archive exception into NoFrames.
    stream->CloseArchive();
    throw;
  }
  stream->CloseArchive();
  RecomputeCost();
  return TRUE;
}

void TResourceAnimation::FreeData(int freeHeader, int freeSequences) {
  m_colours.clear();
  m_nColourCount = 0;
  DeletePalettes();
  m_pFrames.reset();
  if (freeSequences) m_pHeader->m_sequences.clear();
  // Replaced by a fresh header and not set to null, because the other methods use m_pHeader
  // without testing it.
  if (freeHeader) m_pHeader = std::make_unique<AnimationHeader>();
  m_nLoaded = 0;
  RecomputeCost();
}

void TResourceAnimation::RecomputeCost() {
  // Summed afresh each time, so calling it again is harmless, but it must follow a change to
  // frames, colours or palettes. With 256 colours, the colour bytes and both palettes add 3 * 1024
  // + 8 = 3080.
  DWORD cost = kBaseCost + m_pHeader->Cost();
  if (m_pFrames)
    for (const AnimationFrame& frame : *m_pFrames) cost += frame.m_dwCost;
  const DWORD colours = static_cast<DWORD>(std::max(m_nColourCount, 0));
  if (!m_colours.empty()) cost += 4 * colours;
  if (m_hPalette) cost += 4 * colours;
  if (m_pPalette) cost += 4 * colours + 8;
  m_dwCost = cost;
}
