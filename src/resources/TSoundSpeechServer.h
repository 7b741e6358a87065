// What the sound device needs of the speech server: freeing the audio device by ending
// its live-pass microphone mode, when the device is held on the first attempt to open it.
#pragma once

class TSoundSpeechServer {
 public:
  virtual ~TSoundSpeechServer() = default;
  // 0 done, 1 failed.
  virtual int ServerSetMicOffPass(int off) = 0;
};
