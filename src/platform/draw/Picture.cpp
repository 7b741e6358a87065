/*
 * Decodes BMP, PNG, JPEG and GIF data into one picture form, and encodes surfaces as PNG.
 * DecodePicture chooses a decoder by the leading bytes; each decoder checks sizes, gets a zeroed
 * picture from Blank and fills it through TopRow, since pictures are stored bottom-up. Data a
 * decoder refuses gives an empty result. libpng and libjpeg report errors by a long jump back into
 * the calling function, while giflib uses return values, so cleanup differs between them.
 */
#include "platform/draw/Picture.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "platform/draw/GdiTypes.h"

namespace plat {

namespace {

constexpr std::size_t kMaxPixels = 64u * 1024u * 1024u;

// Takes 64-bit values so that unsigned library sizes keep their value and the product can't
// overflow. 32767 x 2048 just passes the pixel limit; 32767 x 2049 does not.
bool SaneSize(long long w, long long h) {
  return w > 0 && h > 0 && w <= 32767 && h <= 32767 && static_cast<unsigned long long>(w * h) <= kMaxPixels;
}

// Zeroes the row padding as well as the pixels. An 8-bit picture still has no colours, so the
// caller must fill the table.
Picture Blank(int w, int h, int bpp) {
  Picture p;
  p.width = w;
  p.height = h;
  p.bitsPerPixel = bpp;
  p.bits.assign(static_cast<std::size_t>(p.Stride()) * static_cast<std::size_t>(h), 0);
  return p;
}

// Row y counted from the top of the picture.
BYTE* TopRow(Picture& p, int y) {
  // In a picture 10 rows high, y = 0 is stored row 9 and y = 9 is stored row 0. The caller keeps y
  // within the height.
  return p.bits.data() + static_cast<std::size_t>(p.height - 1 - y) * static_cast<std::size_t>(p.Stride());
}

template <class T>
T ReadLE(const BYTE* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

}  // namespace

// Builds the header and colour table as one block laid out like BITMAPINFO. biClrUsed gives the
// real number of entries, because a GIF's table may be shorter than 256.
std::vector<BYTE> Picture::InfoBlock() const {
  const std::size_t table = bitsPerPixel <= 8 ? colors.size() : 0;
  std::vector<BYTE> block(40 + table * 4, 0);
  BITMAPINFOHEADER h;
  h.biWidth = width;
  h.biHeight = height;
  h.biBitCount = static_cast<WORD>(bitsPerPixel);
  h.biSizeImage = static_cast<DWORD>(bits.size());
  h.biClrUsed = static_cast<DWORD>(table);
  std::memcpy(block.data(), &h, 40);
  if (table) std::memcpy(block.data() + 40, colors.data(), table * 4);
  return block;
}

std::optional<Picture> DecodeBmp(const BYTE* data, std::size_t size) {
  // With 54 bytes present, the fixed reads below stay in range; the last one ends at byte 50.
  if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const DWORD offBits = ReadLE<DWORD>(data + 10);
  const DWORD headerSize = ReadLE<DWORD>(data + 14);
  // Widened before adding, so a huge header size can't wrap round and pass.
  if (headerSize < 40 || 14 + static_cast<std::size_t>(headerSize) > size) return std::nullopt;
  const LONG w = ReadLE<LONG>(data + 18);
  const LONG hRaw = ReadLE<LONG>(data + 22);
  const WORD bpp = ReadLE<WORD>(data + 28);
  const DWORD compression = ReadLE<DWORD>(data + 30);
  DWORD used = ReadLE<DWORD>(data + 46);
  const bool topDown = hRaw < 0;
  // Negated as 64 bits because the lowest LONG has no positive counterpart in 32; SaneSize then
  // refuses the result.
  const long long h = topDown ? -static_cast<long long>(hRaw) : hRaw;
  if (!SaneSize(w, h) || compression != BI_RGB) return std::nullopt;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return std::nullopt;
  // 1- and 4-bit pixels are widened to one index per byte, so the rest of the code meets only 8,
  // 24 and 32 bits.
  const int outBpp = bpp <= 8 ? 8 : (bpp == 32 ? 32 : 24);
  Picture p = Blank(w, static_cast<int>(h), outBpp);
  if (bpp <= 8) {
    const DWORD full = 1u << bpp;
    if (used == 0 || used > full) used = full;
    const std::size_t tableAt = 14 + headerSize;
    if (tableAt + used * 4 > size) return std::nullopt;
    // A full table, so that every stored index names an entry (unlisted ones are black).
    p.colors.resize(256);
    std::memcpy(p.colors.data(), data + tableAt, used * 4);
    // The fourth byte takes part in RGBQUAD's comparison, so stray values from the file would make
    // equal colours differ.
    for (RGBQUAD& q : p.colors) q.rgbReserved = 0;
  }
  const std::size_t srcStride = static_cast<std::size_t>(Surface::StrideFor(w, bpp));
  // offBits is tested first, so the subtraction can't wrap. After this, all source rows are known
  // to lie inside the data.
  if (offBits > size || srcStride * static_cast<std::size_t>(h) > size - offBits) return std::nullopt;
  // The cast only fits the constructor's parameter; src is used here for reading alone. topDown
  // goes along so that y can count from the top for either row order.
  Surface src(w, static_cast<int>(h), bpp, topDown, const_cast<BYTE*>(data + offBits), static_cast<int>(srcStride));
  for (int y = 0; y < p.height; ++y) {
    BYTE* out = TopRow(p, y);
    if (bpp == outBpp) {
      // Copies the padding too, so the picture's stride must equal Surface::StrideFor for the same
      // width and depth.
      std::memcpy(out, src.Row(y), srcStride);
    } else {
      for (int x = 0; x < p.width; ++x) out[x] = static_cast<BYTE>(src.Value(x, y));
    }
  }
  return p;
}

namespace {

// Read position over the caller's bytes. pos never passes size, so size - pos can't wrap.
struct PngReader {
  const BYTE* data;
  std::size_t size;
  std::size_t pos;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error doesn't return: it ends in PngFail, which jumps to the setjmp in DecodePng.
  if (n > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void PngWarn(png_structp, png_const_charp) {}
// libpng requires its error handler not to return. The same one serves reading and writing, since
// each function sets its own jump target.
[[noreturn]] void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

std::optional<Picture> DecodePng(const BYTE* data, std::size_t size) {
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  PngReader reader{data, size, 0};
  std::vector<BYTE> rgba;
  // Both vectors and the reader are declared before setjmp, so a jump back skips no constructor or
  // destructor and the early return still frees them.
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &reader, PngRead);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Tested before the pixel buffer is allocated. Raising a libpng error reuses the one cleanup
  // path above.
  if (!SaneSize(w, h)) png_error(png, "size");
  // Asked before the conversions below, which give every image a fourth channel. A tRNS chunk
  // counts as alpha as well.
  const bool alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                     png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  // Together these calls turn any PNG into 8-bit red, green, blue, alpha: palettes and small greys
  // are expanded, 16-bit samples cut, grey made RGB, and a missing alpha filled with 255.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Makes sure the conversions gave four bytes per pixel, because the buffer and row pointers
  // below are laid out on that.
  if (png_get_rowbytes(png, info) != w * 4) png_error(png, "format");
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  rows.resize(h);
  // png_read_image needs all row pointers at once, as an interlaced file visits the rows several
  // times.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  Picture p = Blank(static_cast<int>(w), static_cast<int>(h), alpha ? 32 : 24);
  const int bytes = p.bitsPerPixel / 8;
  for (int y = 0; y < p.height; ++y) {
    BYTE* out = TopRow(p, y);
    const BYTE* in = rgba.data() + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < p.width; ++x) {
      // libpng delivers red first, while the picture stores blue first.
      out[x * bytes] = in[x * 4 + 2];
      out[x * bytes + 1] = in[x * 4 + 1];
      out[x * bytes + 2] = in[x * 4];
      if (bytes == 4) out[x * 4 + 3] = in[x * 4 + 3];
    }
  }
  return p;
}

namespace {

// Pictures wider or taller than this are refused before anything is allocated for them:
// course art is screen-sized, and the movie layer keeps to the same bound.
constexpr JDIMENSION kMaxJpegSide = 4096;

// mgr must stay the first member: the handlers get a pointer to it and cast that back to the whole
// struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool dataEnded = false;  // the library ran out of data and went on with made-up bytes
};

// Replaces libjpeg's default handler, which would end the process.
void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
// Warnings are not shown; the one that says the data ended early is remembered.
void JpegMessage(j_common_ptr info, int level) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  // Warnings arrive with a negative level, trace messages with 0 or more. Other warnings don't
  // refuse the picture.
  if (level < 0 && err->mgr.msg_code == JWRN_JPEG_EOF) err->dataEnded = true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(const BYTE* data, std::size_t size) {
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return std::nullopt;
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  // Set after jpeg_std_error, which fills in the default handlers and would overwrite these.
  err.mgr.error_exit = JpegFail;
  err.mgr.emit_message = JpegMessage;
  // Everything that must be freed on a jump lives outside this frame's locals.
  auto picture = std::make_unique<Picture>();
  auto row = std::make_unique<std::vector<BYTE>>();
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  // Has to come after the header is read, which chooses a default, and before decompression
  // starts. Grey pictures then also arrive with three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (!SaneSize(info.output_width, info.output_height) || info.output_components != 3 || err.dataEnded) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  *picture = Blank(static_cast<int>(info.output_width), static_cast<int>(info.output_height), 24);
  row->resize(static_cast<std::size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, which moves output_scanline on by one.
    const int y = static_cast<int>(info.output_scanline);
    BYTE* rp = row->data();
    jpeg_read_scanlines(&info, &rp, 1);
    if (err.dataEnded) {
      // The rows below would be made up: a picture cut short is refused, like other damaged data.
      jpeg_destroy_decompress(&info);
      return std::nullopt;
    }
    BYTE* out = TopRow(*picture, y);
    for (int x = 0; x < picture->width; ++x) {
      out[x * 3] = (*row)[static_cast<std::size_t>(x) * 3 + 2];
      out[x * 3 + 1] = (*row)[static_cast<std::size_t>(x) * 3 + 1];
      out[x * 3 + 2] = (*row)[static_cast<std::size_t>(x) * 3];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return std::move(*picture);
}

namespace {

struct GifReader {
  const BYTE* data;
  std::size_t size;
  std::size_t pos;
};

// Hands over what is left when less than n remains, and giflib takes the short count as the end of
// the data. A negative n counts as 0.
int GifRead(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<GifReader*>(gif->UserData);
  const std::size_t take = std::min(static_cast<std::size_t>(n < 0 ? 0 : n), r->size - r->pos);
  std::memcpy(out, r->data + r->pos, take);
  r->pos += take;
  return static_cast<int>(take);
}

}  // namespace

std::optional<Picture> DecodeGif(const BYTE* data, std::size_t size) {
  if (!data || size < 6 || std::memcmp(data, "GIF", 3) != 0) return std::nullopt;
  GifReader reader{data, size, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, GifRead, &error);
  if (!gif) return std::nullopt;
  // Closes the file on each return below, including an exception from an allocation.
  std::unique_ptr<GifFileType, void (*)(GifFileType*)> guard(gif, [](GifFileType* g) {
    int e = 0;
    DGifCloseFile(g, &e);
  });
  if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1 || !SaneSize(gif->SWidth, gif->SHeight)) return std::nullopt;
  const SavedImage& frame = gif->SavedImages[0];
  // The frame's own colour table takes precedence over the one shared by the whole file.
  const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
  if (!map || map->ColorCount <= 0 || map->ColorCount > 256) return std::nullopt;
  Picture p = Blank(gif->SWidth, gif->SHeight, 8);
  // Exactly as long as the file's table, unlike DecodeBmp's 256 entries, so the indices written
  // below must be kept under ColorCount.
  p.colors.resize(static_cast<std::size_t>(map->ColorCount));
  for (int i = 0; i < map->ColorCount; ++i)
    p.colors[static_cast<std::size_t>(i)] = RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
  GraphicsControlBlock gcb;
  if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) p.transparentIndex = gcb.TransparentColor;
  // Shows wherever the first frame doesn't cover the screen. Without a transparent index, a
  // background of 20 in a 16-colour table falls back to 0.
  const int background = p.transparentIndex >= 0 ? p.transparentIndex : (gif->SBackGroundColor < map->ColorCount ? gif->SBackGroundColor : 0);
  for (int y = 0; y < p.height; ++y) std::memset(TopRow(p, y), background, static_cast<std::size_t>(p.width));
  const GifImageDesc& d = frame.ImageDesc;
  for (int y = 0; y < d.Height; ++y) {
    const int ty = d.Top + y;
    if (ty < 0 || ty >= p.height) continue;
    BYTE* out = TopRow(p, ty);
    for (int x = 0; x < d.Width; ++x) {
      const int tx = d.Left + x;
      // A frame may reach past the screen and is cut off pixel by pixel: on a screen 10 wide, a
      // frame 4 wide at Left 8 fills columns 8 and 9 and loses the rest.
      if (tx < 0 || tx >= p.width) continue;
      const BYTE v = frame.RasterBits[static_cast<std::size_t>(y) * static_cast<std::size_t>(d.Width) + static_cast<std::size_t>(x)];
      // An index beyond the table becomes 0, so each stored byte names an entry.
      out[tx] = v < map->ColorCount ? v : 0;
    }
  }
  return p;
}

// Looks at just enough bytes to choose; each decoder then makes its own checks of signature and
// length. The name of a file plays no part.
std::optional<Picture> DecodePicture(const void* data, std::size_t size) {
  const BYTE* b = static_cast<const BYTE*>(data);
  if (!b || size < 4) return std::nullopt;
  if (b[0] == 'B' && b[1] == 'M') return DecodeBmp(b, size);
  if (b[0] == 0x89 && b[1] == 'P') return DecodePng(b, size);
  if (b[0] == 0xFF && b[1] == 0xD8) return DecodeJpeg(b, size);
  if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F') return DecodeGif(b, size);
  return std::nullopt;
}

std::optional<Picture> LoadPictureFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses keep this from being read as a function declaration. An empty file gives
  // no bytes, which DecodePicture refuses.
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodePicture(bytes.data(), bytes.size());
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// There is nothing to flush, since PngWrite appends straight to memory.
void PngFlush(png_structp) {}

}  // namespace

// Writes plain 24-bit colour without alpha. An empty vector means failure or a surface without
// pixels.
std::vector<BYTE> EncodePng(const Surface& surface) {
  std::vector<BYTE> out;
  const int w = surface.Width(), h = surface.Height();
  if (w <= 0 || h <= 0) return out;
  // Filled completely before libpng starts, so the surface is not touched between setjmp and a
  // possible jump. Rows are top first and unpadded.
  std::vector<BYTE> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = surface.ColorAt(x, y);
      BYTE* p = rgb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
      p[0] = GetRValue(c);
      p[1] = GetGValue(c);
      p[2] = GetBValue(c);
    }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Returns a new empty vector, because out may already hold part of a file.
    return {};
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 3);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool SavePng(const std::string& path, const Surface& surface) {
  const std::vector<BYTE> bytes = EncodePng(surface);
  // Tested before the file is opened, so a failed encoding leaves an existing file at that path
  // untouched.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here as well, since writing to a failed stream does nothing and leaves
  // it failed.
  return static_cast<bool>(out);
}

}  // namespace plat
