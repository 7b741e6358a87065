#include "platform/browser/PageResources.h"

#include <fstream>
#include <system_error>
#include <filesystem>

#include "platform/browser/PageAddress.h"

namespace plat {

std::optional<std::string> ReadLocalFile(const std::string& hostPath, std::size_t maxBytes) {
  if (hostPath.empty()) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(hostPath, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(hostPath, error);
  if (error || size > maxBytes) return std::nullopt;
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> LocalPageResources::Read(const std::string& address, std::size_t maxBytes) {
  if (!IsLocalAddress(address)) return std::nullopt;
  return ReadLocalFile(LocalHostPath(address), maxBytes);
}

std::optional<std::string> FetchedPageResources::Read(const std::string& address, std::size_t maxBytes) {
  const auto found = m_fetched.find(address);
  if (found == m_fetched.end() || found->second.size() > maxBytes) return std::nullopt;
  return found->second;
}

}  // namespace plat
