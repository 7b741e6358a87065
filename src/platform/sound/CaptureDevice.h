// A sound input: delivers recorded samples in the format it was started with to a sink,
// buffer after buffer, until it is stopped.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/sound/SoundTypes.h"

namespace plat {

class CaptureDevice {
 public:
  using Sink = std::function<void(const void* data, std::size_t bytes)>;
  virtual ~CaptureDevice() = default;
  // False when the input cannot record in that format. The sink may be called on any thread.
  virtual bool Start(const WAVEFORMATEX& format, Sink sink) = 0;
  // No sink call runs or follows once it returns.
  virtual void Stop() = 0;
};

}  // namespace plat
