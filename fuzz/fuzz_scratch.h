// A scratch folder of the fuzz process's own. The harnesses write files for every input, and
// each save syncs its file to disk; in memory (/dev/shm) a sync costs nothing, so the
// folder goes there when it can.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

inline std::filesystem::path FuzzScratchFolder(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path memory = "/dev/shm";
  const std::filesystem::path base =
      std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0
          ? memory
          : std::filesystem::temp_directory_path();
  auto path = base / ("orv-fuzz-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(path);
  return path;
}
