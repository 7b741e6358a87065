// Control art for the framework's control tests: a folder library in a temporary folder with
// animations of 8-bit frames written as raw taf files, and a resource manager that opens it.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/drawing/TBackDrop.h"
#include "platform/core/PathMap.h"
#include "resources/TResourceAnimation.h"
#include "resources/TResourceManager.h"
#include "resources/TStreamFile.h"

namespace art {

// Frame pixels as colour indices, top row first.
using Pixels = std::vector<std::uint8_t>;

struct Animation {
  int width = 0;
  int height = 0;
  std::vector<Pixels> frames;
  int keyX = 0;  // header words 6 and 7: the transparent colour's pixel
  int keyY = 0;
};

// Palette entries by index; indices not named are grey (i, i, i).
using Colours = std::map<int, COLORREF>;

// A frame of one colour.
inline Pixels Solid(int width, int height, std::uint8_t index) {
  return Pixels(static_cast<std::size_t>(width * height), index);
}

// The art index a pixel of a control image shows (row r counted from the bottom): the byte of
// an 8-bit image; on a 24-bit one the index whose colour it holds (a named colour, else the
// grey of its index), or -1 for a colour of no index.
inline int IndexAt(const TBackDrop& image, int x, int r, const Colours& named = {}) {
  const BYTE* row = const_cast<TBackDrop&>(image).GetBits() + static_cast<std::ptrdiff_t>(r) * image.m_iRowBytes;
  if (image.m_iDepth == 8) return row[x];
  const BYTE* p = row + 3 * x;
  const COLORREF colour = RGB(p[2], p[1], p[0]);
  for (const auto& [index, c] : named) {
    if ((c & 0xFFFFFF) == colour) return index;
  }
  if (p[0] == p[1] && p[1] == p[2] && named.find(p[0]) == named.end()) return p[0];
  return -1;
}

class ArtLibrary {
 public:
  explicit ArtLibrary(Colours colours = {}) : m_colours(std::move(colours)) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             ("orv-art-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ArtLibrary() {
    m_manager.reset();
    std::filesystem::remove_all(m_path);
  }
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  void Add(const std::string& name, const Animation& a) {
    const std::string folder = "F" + std::to_string(m_next);
    m_names += "#define " + name + " " + std::to_string(m_next) + " // " + folder + "\n";
    ++m_next;
    std::filesystem::create_directories(m_path / "Animation" / folder);
    TStreamFile file;
    ASSERT_TRUE(file.Open(Win("Animation/" + folder + "/Resource.trd"), 0x1000 | 0x0002));
    TResourceAnimation record;
    record.m_nType = 1;
    record.GetHeader().m_adwWords[0] = static_cast<DWORD>(a.frames.size());
    record.GetHeader().m_adwWords[6] = static_cast<DWORD>(a.keyX);
    record.GetHeader().m_adwWords[7] = static_cast<DWORD>(a.keyY);
    record.GetHeader().m_adwWords[11] = 8;
    ASSERT_TRUE(record.SaveToStream(&file));
    file.Close();
    std::ofstream out(m_path / "Animation" / folder / (folder + ".taf"), std::ios::binary);
    const std::vector<std::uint8_t> bytes = Taf(a);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // The manager over the library; the names added so far are the ones it knows.
  TResourceManager& Manager() {
    if (!m_manager) {
      std::ofstream(m_path / "ResourceNames.h") << m_names;
      m_manager = std::make_unique<TResourceManager>();
      EXPECT_NE(m_manager->OpenLibrary(Win(""), FALSE, 0x40, TRUE), nullptr);
    }
    return *m_manager;
  }

  std::wstring Win(const std::string& relative) const {
    return plat::ToWindowsPath((relative.empty() ? m_path : m_path / relative).string());
  }

 private:
  static void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t> Taf(const Animation& a) const {
    std::vector<std::uint8_t> out;
    Put(out, 0x434A, 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(a.frames.size()), 4);
    for (int i = 0; i < 256; ++i) {
      auto it = m_colours.find(i);
      const COLORREF c = it == m_colours.end() ? RGB(i, i, i) : it->second;
      out.push_back(GetRValue(c));
      out.push_back(GetGValue(c));
      out.push_back(GetBValue(c));
    }
    const int rowBytes = (a.width + 3) & ~3;
    for (const Pixels& f : a.frames) {
      Put(out, 1, 2);
      Put(out, static_cast<std::uint32_t>(a.width), 4);
      Put(out, static_cast<std::uint32_t>(a.height), 4);
      Put(out, static_cast<std::uint32_t>(rowBytes * a.height), 4);
      Put(out, 0, 4);
      for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < rowBytes; ++x) {
          out.push_back(x < a.width ? f[static_cast<std::size_t>(y * a.width + x)] : 0);
        }
      }
    }
    return out;
  }

  std::filesystem::path m_path;
  Colours m_colours;
  std::string m_names;
  int m_next = 10;
  std::unique_ptr<TResourceManager> m_manager;
};

}  // namespace art
