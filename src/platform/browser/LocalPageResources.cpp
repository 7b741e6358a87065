/*
 * Maps a local address to its host path and reads that file within maxBytes; other schemes give
 * nullopt.
 */
#include "platform/browser/LocalPageResources.h"

#include "platform/browser/PageAddress.h"

namespace plat {

std::optional<std::string> LocalPageResources::Read(const std::string& address, std::size_t maxBytes) {
  if (!IsLocalAddress(address)) return std::nullopt;
  return ReadLocalFile(LocalHostPath(address), maxBytes);
}

}  // namespace plat
