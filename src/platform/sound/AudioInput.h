// An open sound input of an audio backend, opened in one wave format and not yet recording.
// Started, it hands recorded bytes in that format to its sink (on the device's own thread, or
// whenever a test clock is advanced) until it is stopped; a lost device calls its loss sink
// once and delivers nothing more.
#pragma once

#include <cstddef>
#include <functional>

namespace plat {

class AudioInput {
 public:
  using Samples = std::function<void(const void* data, std::size_t bytes)>;
  using Lost = std::function<void()>;
  virtual ~AudioInput() = default;
  virtual void Start(Samples samples, Lost lost) = 0;
  // No sink call runs or follows once it returns. Destroying a started input stops it.
  virtual void Stop() = 0;
};

}  // namespace plat
