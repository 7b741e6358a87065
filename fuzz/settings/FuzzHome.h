// A scratch ORV_HOME for a fuzz run, and a file in it holding the input. The folder is made in
// memory (/dev/shm) where there is one: the settings stores replace their files atomically
// with an fsync, which on a disk costs more than the parsing being fuzzed.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

inline const std::string& FuzzHome() {
  static const std::string home = [] {
    struct stat shm {};
    const bool inMemory = ::stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && ::access("/dev/shm", W_OK) == 0;
    std::string pattern = std::string(inMemory ? "/dev/shm" : "/tmp") + "/orv-fuzz-XXXXXX";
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
