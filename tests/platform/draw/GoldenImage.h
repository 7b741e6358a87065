// Compares a surface with a checked-in PNG under tests/data/draw/. With
// ORV_UPDATE_GOLDEN=1 in the environment the PNG is written instead, which is how
// the golden images are made (run the test binary once, then review the PNGs).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/draw/Picture.h"

namespace plat::test {

inline ::testing::AssertionResult MatchesGolden(const Surface& surface, const std::string& name) {
  const std::string path = std::string(ORV_TEST_DATA_DIR) + "/draw/" + name + ".png";
  const char* update = std::getenv("ORV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    if (!SavePng(path, surface)) return ::testing::AssertionFailure() << "could not write " << path;
    return ::testing::AssertionSuccess();
  }
  auto golden = LoadPictureFile(path);
  if (!golden) return ::testing::AssertionFailure() << "missing golden " << path << " (ORV_UPDATE_GOLDEN=1 makes it)";
  if (golden->width != surface.Width() || golden->height != surface.Height())
    return ::testing::AssertionFailure() << "size differs from " << path;
  Surface view(golden->width, golden->height, golden->bitsPerPixel, false, golden->bits.data(), golden->Stride());
  int differing = 0;
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      if (view.ColorAt(x, y) != surface.ColorAt(x, y)) ++differing;
  if (differing) {
    SavePng(std::string(ORV_BINARY_DIR) + "/" + name + ".actual.png", surface);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << path << "; actual picture saved as "
                                         << ORV_BINARY_DIR << "/" << name << ".actual.png";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace plat::test
