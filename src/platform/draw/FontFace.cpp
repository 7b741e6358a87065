/*
 * Turns a LOGFONT into a shared face: the name is substituted, fontconfig picks a file, and Load
 * opens it with FreeType and scales its design units into pixel metrics. Glyphs are rendered on
 * first request and kept per face. Three kinds of lock are in play: one for the face cache and the
 * match table, one for opening and closing faces in the shared FreeType library, and one per face
 * for its glyphs.
 */
#include "platform/draw/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/StringOps.h"
#include "platform/core/Text.h"

namespace plat {

namespace {

std::mutex& LibraryMutex() {
  static std::mutex m;
  return m;
}

FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

struct Resolved {
  std::string file;
  int index = 0;
};

Resolved Match(const std::wstring& face, LONG weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  const std::string family = ToUtf8(face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // A weight of zero or less means normal, 400; others are held within 1 to 1000 before conversion
  // to fontconfig's own scale.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? 400 : std::clamp<int>(weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // The substitutions must run before FcFontMatch, which expects a pattern already completed by
  // them.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  Resolved r;
  if (match) {
    FcChar8* file = nullptr;
    // The string belongs to the match pattern, so it is copied before that pattern is destroyed.
    // Without a match the file stays empty, which ForLogFont tests for.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) r.file = reinterpret_cast<char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) r.index = index;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return r;
}

// Sizes of one face share its match: the text styles ask for a few faces at many sizes, and each
// match walks the configuration's substitution rules. The caller holds the face cache's lock.
Resolved Resolve(const std::wstring& face, LONG weight, bool italic) {
  FontFace::PrepareFontLibrary();
  using Key = std::tuple<std::wstring, LONG, bool>;
  static std::map<Key, Resolved> matches;
  const Key key{face, weight, italic};
  if (auto it = matches.find(key); it != matches.end()) return it->second;
  Resolved r = Match(face, weight, italic);
  matches.emplace(key, r);
  return r;
}

}  // namespace

void FontFace::PrepareFontLibrary() {
  // The configuration lives for the process and is released at exit.
  static const bool initialised = [] {
    FcInit();
    std::atexit([] { FcFini(); });
    return true;
  }();
  (void)initialised;
}

std::wstring FontFace::SubstituteFaceName(const std::wstring& face) {
  static const std::map<std::wstring, std::wstring> kNames = {
      {L"arial", L"Liberation Sans"},           {L"ms sans serif", L"Liberation Sans"},
      {L"microsoft sans serif", L"Liberation Sans"}, {L"helvetica", L"Liberation Sans"},
      {L"system", L"Liberation Sans"},          {L"times new roman", L"Liberation Serif"},
      {L"times", L"Liberation Serif"},          {L"ms serif", L"Liberation Serif"},
      {L"courier new", L"Liberation Mono"},     {L"courier", L"Liberation Mono"},
      // The crossword grid's own face names, which no system has installed.
      {L"indexfont", L"Liberation Sans"},       {L"textfont", L"Liberation Sans"},
      {L"", L"Liberation Sans"}};
  // The table's keys must be lower case, because the name is lowered for the lookup. An unlisted
  // name comes back with its own spelling.
  auto it = kNames.find(LowerCase(face));
  return it == kNames.end() ? face : it->second;
}

std::shared_ptr<FontFace> FontFace::ForLogFont(const LOGFONTW& lf) {
  // A name that fills all LF_FACESIZE characters has no terminator, so the search stops at the
  // array's end.
  std::wstring face(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, L'\0'));
  face = SubstituteFaceName(face);
  const bool italic = lf.lfItalic != 0;
  const bool smooth = lf.lfQuality == ANTIALIASED_QUALITY;
  using Key = std::tuple<std::wstring, LONG, bool, LONG, bool>;
  static std::mutex cacheMutex;
  // Weak pointers let a face be destroyed once its last user drops it; an expired entry is loaded
  // again and overwritten.
  static std::map<Key, std::weak_ptr<FontFace>> cache;
  const Key key{face, lf.lfWeight, italic, lf.lfHeight, smooth};
  // Held through the load, so two threads asking for the same face do not both build it. It also
  // guards the match table in Resolve.
  std::lock_guard lock(cacheMutex);
  if (auto it = cache.find(key); it != cache.end()) {
    if (auto shared = it->second.lock()) return shared;
  }
  Resolved r = Resolve(face, lf.lfWeight, italic);
  if (r.file.empty()) r = Resolve(L"Liberation Sans", lf.lfWeight, italic);
  std::shared_ptr<FontFace> f(new FontFace);
  const int em = lf.lfHeight < 0 ? -lf.lfHeight : 0;
  // At most one of em and cell is nonzero: height -12 gives em 12, height 20 gives cell 20, and
  // height 0 gives a cell of 16.
  const int cell = lf.lfHeight > 0 ? lf.lfHeight : (lf.lfHeight == 0 ? 16 : 0);
  f->Load(r.file, r.index, em, cell, smooth, lf.lfWeight, italic);
  cache[key] = f;
  return f;
}

FontFace::~FontFace() {
  if (m_face) {
    // Closing a face changes the library's shared list of faces, hence the lock. This body runs
    // before the members are destroyed, so the file bytes are still there for FreeType.
    std::lock_guard lock(LibraryMutex());
    FT_Done_Face(static_cast<FT_Face>(m_face));
  }
}

bool FontFace::Load(const std::string& file, int index, int emPixels, int cellPixels, bool smooth, LONG weight,
                    bool italic) {
  m_file = file;
  m_smooth = smooth;
  // Weight and slant are set before the file is opened, so they hold even if loading fails.
  m_metrics.tmWeight = weight <= 0 ? FW_NORMAL : weight;
  m_metrics.tmItalic = italic ? 1 : 0;
  FT_Face face = nullptr;
  {
    std::lock_guard lock(LibraryMutex());
    if (!file.empty()) m_pFile = FontFile::Open(file);
    if (!m_pFile || FT_New_Memory_Face(Library(), m_pFile->Bytes(), static_cast<FT_Long>(m_pFile->Size()), index,
                                       &face) != 0)
      return false;
  }
  m_face = face;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const double units = face->units_per_EM ? face->units_per_EM : 2048;
  const double winAscent = os2 ? os2->usWinAscent : face->ascender;
  // FreeType gives the descender as a negative number below the baseline, while usWinDescent is
  // positive, so the sign is turned.
  const double winDescent = os2 ? os2->usWinDescent : -face->descender;
  // A positive height asks for the cell (ascent + descent), a negative one for the em.
  int em = emPixels;
  // With 2048 units, ascent 1854 and descent 434, a cell of 16 gives 16 * 2048 / 2288 = 14.3, so
  // em 14. The ascent then becomes 13 and the descent 3, a height of 16 again.
  if (cellPixels > 0) em = static_cast<int>(std::lround(cellPixels * units / (winAscent + winDescent)));
  em = std::max(em, 1);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em));
  const double scale = em / units;
  // The small subtraction keeps rounding noise, such as 12.0000001, from being raised to 13.
  m_metrics.tmAscent = static_cast<LONG>(std::ceil(winAscent * scale - 0.001));
  m_metrics.tmDescent = static_cast<LONG>(std::ceil(winDescent * scale - 0.001));
  m_metrics.tmHeight = m_metrics.tmAscent + m_metrics.tmDescent;
  m_metrics.tmInternalLeading = std::max<LONG>(0, m_metrics.tmHeight - em);
  const double hheaGap = face->height - (face->ascender - face->descender);
  // Only the part of the line gap that the Windows cell does not already cover counts, and never
  // less than zero.
  const double external = std::max(0.0, hheaGap - ((winAscent + winDescent) - (face->ascender - face->descender)));
  m_metrics.tmExternalLeading = static_cast<LONG>(std::lround(external * scale));
  m_metrics.tmAveCharWidth = static_cast<LONG>(std::lround((os2 ? os2->xAvgCharWidth : units / 2) * scale));
  m_metrics.tmMaxCharWidth = static_cast<LONG>(std::lround((face->bbox.xMax - face->bbox.xMin) * scale));
  // In TEXTMETRIC the low bit is set for variable pitch, despite its name TMPF_FIXED_PITCH.
  m_metrics.tmPitchAndFamily = FT_IS_FIXED_WIDTH(face) ? 0 : 1;
  m_underlinePos = std::max(1, static_cast<int>(std::lround(-face->underline_position * scale)));
  m_underlineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale)));
  return true;
}

FontFace::Glyph FontFace::GlyphFor(wchar_t ch) {
  // Guards the cache and also the face's single glyph slot, which each FT_Load_Char overwrites.
  std::lock_guard lock(m_mutex);
  if (auto it = m_glyphs.find(ch); it != m_glyphs.end()) return it->second;
  Glyph g;
  FT_Face face = static_cast<FT_Face>(m_face);
  if (face) {
    const FT_Int32 flags = FT_LOAD_RENDER | (m_smooth ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME));
    if (FT_Load_Char(face, static_cast<FT_ULong>(ch), flags) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      // The advance is in 64ths of a pixel; adding 32 rounds to nearest, so 469 (7.33) gives 7 and
      // 480 (7.5) gives 8.
      g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
      g.coverage.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows), 0);
      for (int y = 0; y < g.rows; ++y) {
        // Rows are stepped by pitch, since a bitmap row may hold padding bytes beyond the width.
        const unsigned char* src = slot->bitmap.buffer + y * slot->bitmap.pitch;
        for (int x = 0; x < g.width; ++x) {
          BYTE v = 0;
          // Monochrome rows pack eight pixels to a byte, leftmost in the high bit: x = 10 reads
          // byte 1, bit 5.
          if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) v = ((src[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
          else v = src[x];
          g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = v;
        }
      }
    }
  }
  // Failures are cached too, as an empty glyph with advance 0, so they are not tried again.
  m_glyphs.emplace(ch, g);
  return g;
}

int FontFace::Advance(wchar_t ch) {
  {
    // Reads a cached advance without copying the coverage. The block releases the lock before
    // GlyphFor takes it again; std::mutex is not recursive, so holding it would deadlock.
    std::lock_guard lock(m_mutex);
    if (auto it = m_glyphs.find(ch); it != m_glyphs.end()) return it->second.advance;
  }
  return GlyphFor(ch).advance;
}

}  // namespace plat
