// The least a windowed start of the course program must do, as a program of its own: SDL's
// video (unless headless) and audio on the drivers the environment names, the audio device
// opened, an 800 x 600 32-bit window surface (headless: the same surface in memory), one font
// matched with fontconfig and loaded with FreeType, one line of text drawn, one present, then
// the files named on the command line read, the line "ready" written, and the end.
//   startup-reference headless|sdl <file>...
// Exits with 0 when all of it worked.
#include <SDL2/SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void Silence(void*, Uint8* stream, int length) { std::memset(stream, 0, static_cast<std::size_t>(length)); }

// The file of the face fontconfig gives for "Arial" (a metric-compatible one here).
std::vector<char> MatchFontFile() {
  std::vector<char> path;
  if (!FcInit()) return path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      const std::size_t length = std::strlen(reinterpret_cast<const char*>(file));
      path.assign(file, file + length + 1);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

// Draws the text in black at (x, baseline) with FreeType's anti-aliased glyphs.
bool DrawText(SDL_Surface* surface, const char* fontFile, const char* text, int x, int baseline) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool ok = FT_New_Face(library, fontFile, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, 16) == 0;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (const char* c = text; ok && *c; ++c) {
    if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(*c)), FT_LOAD_RENDER) != 0) {
      ok = false;
      break;
    }
    const FT_GlyphSlot glyph = face->glyph;
    for (unsigned row = 0; row < glyph->bitmap.rows; ++row) {
      const int y = baseline - glyph->bitmap_top + static_cast<int>(row);
      if (y < 0 || y >= surface->h) continue;
      auto* line = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
      for (unsigned column = 0; column < glyph->bitmap.width; ++column) {
        const int px = x + glyph->bitmap_left + static_cast<int>(column);
        if (px < 0 || px >= surface->w) continue;
        const std::uint32_t shade = 255u - glyph->bitmap.buffer[row * static_cast<unsigned>(glyph->bitmap.pitch) + column];
        line[px] = std::min(line[px], 0xFF000000u | shade << 16 | shade << 8 | shade);
      }
    }
    x += static_cast<int>(glyph->advance.x >> 6);
  }
  if (face) FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

bool ReadFiles(int count, char** files) {
  std::vector<char> buffer(1 << 16);
  for (int i = 0; i < count; ++i) {
    std::ifstream in(files[i], std::ios::binary);
    if (!in) return false;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup-reference headless|sdl <file>...\n");
    return 2;
  }
  const bool windowed = std::strcmp(argv[1], "sdl") == 0;
  // As the course program presents: through the window's own surface, never a GPU texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_AUDIO | (windowed ? SDL_INIT_VIDEO : 0)) != 0) return 1;
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Silence;
  const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audio == 0) return 1;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  if (windowed) {
    window = SDL_CreateWindow("Reference", 0, 0, kWidth, kHeight, 0);
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  if (!surface) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  const std::vector<char> font = MatchFontFile();
  if (font.empty() || !DrawText(surface, font.data(), "English", 20, 40)) return 1;
  if (windowed && SDL_UpdateWindowSurface(window) != 0) return 1;
  const bool read = ReadFiles(argc - 2, argv + 2);
  // The work is done; what follows is the end.
  if (read) {
    std::puts("ready");
    std::fflush(stdout);
  }
  SDL_CloseAudioDevice(audio);
  if (!windowed) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return read ? 0 : 1;
}
