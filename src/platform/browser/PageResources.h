// Where the style sheets and pictures of one page come from. A local page reads local files;
// a network page reads only what was fetched for it over http or https before it was laid
// out, so a network page never reaches a local file and the UI thread never waits for the
// network.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace plat {

class PageResources {
 public:
  virtual ~PageResources() = default;
  // The bytes at an absolute address, at most maxBytes; nothing when the address may not be
  // read from this page, is missing or is larger.
  virtual std::optional<std::string> Read(const std::string& address, std::size_t maxBytes) = 0;
};

// The bytes of a local file, at most maxBytes; nothing for a missing, unreadable or larger file.
std::optional<std::string> ReadLocalFile(const std::string& hostPath, std::size_t maxBytes);

}  // namespace plat
