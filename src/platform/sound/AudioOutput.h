// An open audio output stream. While it exists it pulls mixed samples from the mixer it
// was opened on, on a thread of its own or whenever its clock is advanced; destroying it
// stops the pulling (waiting for a pull in progress) before it returns.
#pragma once

namespace plat {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
};

}  // namespace plat
