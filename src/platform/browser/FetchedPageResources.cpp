/*
 * Looks the address up exactly as spelled; an unknown address or an oversized body gives nullopt.
 */
#include "platform/browser/FetchedPageResources.h"

namespace plat {

std::optional<std::string> FetchedPageResources::Read(const std::string& address, std::size_t maxBytes) {
  const auto found = m_fetched.find(address);
  if (found == m_fetched.end() || found->second.size() > maxBytes) return std::nullopt;
  return found->second;
}

}  // namespace plat
