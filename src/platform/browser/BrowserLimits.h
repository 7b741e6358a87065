// The bounds every page the browser control shows is held to: sizes of the page, its style
// sheets and pictures, element nesting, and the time a network fetch may take. Tests shorten
// the times through SetBrowserLimits.
#pragma once

#include <cstddef>

namespace plat {

struct BrowserLimits {
  std::size_t maxPageBytes = 2u << 20;
  int maxNesting = 256;
  std::size_t maxStyleSheetBytes = 512u << 10;
  int maxStyleSheets = 32;
  int maxImportDepth = 8;
  std::size_t maxImageBytes = 8u << 20;
  int maxRedirects = 5;
  long connectTimeoutMs = 10'000;
  long fetchTimeoutMs = 30'000;
};

const BrowserLimits& GetBrowserLimits();
void SetBrowserLimits(const BrowserLimits& limits);

}  // namespace plat
