/*
 * Reads a whole local file into memory, checking its kind and size before anything is allocated.
 */
#include "platform/browser/PageResources.h"

#include <fstream>
#include <filesystem>
#include <system_error>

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
  // A file that shrank after its size was taken yields fewer bytes, so the string is cut to what
  // was read.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

}  // namespace plat
