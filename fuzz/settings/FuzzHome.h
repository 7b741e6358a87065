// A scratch ORV_HOME for a fuzz run, and a file in it holding the input.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

inline const std::string& FuzzHome() {
  static const std::string home = [] {
    std::string pattern = "/tmp/orv-fuzz-XXXXXX";
    std::string path = ::mkdtemp(pattern.data());
    ::setenv("ORV_HOME", path.c_str(), 1);
    return path;
  }();
  return home;
}

inline void WriteFuzzFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}
