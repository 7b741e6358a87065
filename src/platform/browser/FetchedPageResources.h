// The resources of a network page: what was fetched for it before it was laid out, by address.
#pragma once

#include <map>

#include "platform/browser/PageResources.h"

namespace plat {

class FetchedPageResources : public PageResources {
 public:
  explicit FetchedPageResources(std::map<std::string, std::string> fetched) : m_fetched(std::move(fetched)) {}
  std::optional<std::string> Read(const std::string& address, std::size_t maxBytes) override;

 private:
  std::map<std::string, std::string> m_fetched;
};

}  // namespace plat
