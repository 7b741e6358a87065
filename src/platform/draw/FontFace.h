// One font face at one pixel size, loaded with FreeType from the file that
// fontconfig chooses for a LOGFONT. Gives the platform's text metrics and
// rendered glyphs. Faces are shared: equal requests get the same object.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/FontFile.h"
#include "platform/draw/GdiTypes.h"

namespace plat {

class FontFace {
 public:
  struct Glyph {
    int advance = 0;   // pen advance in pixels
    int left = 0;      // bitmap offset from the pen position
    int top = 0;       // bitmap rows above the baseline
    int width = 0;
    int rows = 0;
    std::vector<BYTE> coverage;  // width x rows, 0 or 255 (or grey levels when smoothed)
  };

  // Reads the font configuration (several dozen files, the largest part of the first font's
  // cost) unless that was done; a thread that resolves a font meanwhile waits for it.
  static void PrepareFontLibrary();

  // The face for a font description (face, weight, italic, height, quality); never
  // null (falls back to Liberation Sans, then to whatever fontconfig offers).
  // Underline and strike-out belong to the font, not to the shared face.
  static std::shared_ptr<FontFace> ForLogFont(const LOGFONTW& lf);
  // The face that the platform's well-known names stand for.
  static std::wstring SubstituteFaceName(const std::wstring& face);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TEXTMETRICW& Metrics() const { return m_metrics; }
  // A copy of the glyph (cached); characters the face lacks give its missing glyph.
  Glyph GlyphFor(wchar_t ch);
  int Advance(wchar_t ch);
  int UnderlinePosition() const { return m_underlinePos; }    // pixels below the baseline
  int UnderlineThickness() const { return m_underlineThickness; }
  const std::string& FilePath() const { return m_file; }

 private:
  FontFace() = default;
  bool Load(const std::string& file, int index, int emPixels, int cellPixels, bool smooth, LONG weight, bool italic);

  std::string m_file;
  std::shared_ptr<const FontFile> m_pFile;  // read in place by the face, so it outlives it
  void* m_face = nullptr;  // FT_Face
  bool m_smooth = false;
  TEXTMETRICW m_metrics;
  int m_underlinePos = 1;
  int m_underlineThickness = 1;
  std::mutex m_mutex;
  std::unordered_map<wchar_t, Glyph> m_glyphs;
};

}  // namespace plat
