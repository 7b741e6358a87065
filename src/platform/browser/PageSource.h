// Turning what a navigation read into markup for the layout engine: HTML and plain text
// within the page limits, decoded to UTF-8, or our error page ("This page cannot be shown."
// and the address) for a missing file, a failed fetch, another type or a limit passed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/browser/PageResources.h"

namespace plat {

enum class PageType { Html, Text, Other };

// The type of a local file by its extension (".htm", ".html", ".txt").
PageType PageTypeOfFile(std::string_view address);
// The type of a Content-Type value ("text/html", "text/plain", ...).
PageType PageTypeOfContentType(std::string_view contentType);

// The markup of page bytes of a type: nothing for another type or past a limit.
std::optional<std::string> PageMarkup(std::string_view bytes, PageType type, std::string_view serverCharset);
std::string ErrorPageMarkup(std::string_view address);

// A page ready to be laid out: its address, its markup and where its resources come from.
struct LoadedPage {
  std::string address;
  std::string markup;
  std::unique_ptr<PageResources> resources;
  bool error = false;
};

LoadedPage MakeErrorPage(std::string address);
// Reads a local page (a Windows path, a host path or a "file:" URL) at once.
LoadedPage LoadLocalPage(std::string address);

}  // namespace plat
