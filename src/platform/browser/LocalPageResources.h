// The resources of a local page: local files only (Windows paths, host paths, "file:" URLs).
#pragma once

#include "platform/browser/PageResources.h"

namespace plat {

class LocalPageResources : public PageResources {
 public:
  std::optional<std::string> Read(const std::string& address, std::size_t maxBytes) override;
};

}  // namespace plat
