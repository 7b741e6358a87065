// The sound source of a recogniser's own microphone. The recogniser asks the installed factory
// for one when its own acquisition opens; without a factory (or when it makes none) the
// acquisition cannot open. The program installs the sound card's capture, tests a WAV-fed one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/speech/AsrTypes.h"

namespace plat {

class AsrCaptureSource {
 public:
  using DataSink = std::function<void(const void* data, std::size_t bytes)>;
  virtual ~AsrCaptureSource() = default;
  // Starts delivering samples in the format to the sink, from any thread; false when it cannot.
  virtual bool Start(const AsrWaveFormat& format, DataSink sink) = 0;
  // Stops; no sink call runs or follows once it returns.
  virtual void Stop() = 0;
};

using AsrCaptureFactory = std::function<std::unique_ptr<AsrCaptureSource>()>;

// Installs the factory (empty: none). Any thread.
void AsrSetCaptureFactory(AsrCaptureFactory factory);
std::unique_ptr<AsrCaptureSource> AsrMakeCaptureSource();

}  // namespace plat
