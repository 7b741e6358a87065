// The recogniser's own microphone over one of the platform's sound inputs: the sound card's
// SDL capture in the program, a WAV-fed input in tests.
#pragma once

#include <functional>
#include <memory>

#include "platform/sound/CaptureDevice.h"
#include "platform/speech/AsrCapture.h"

class KVCaptureSource : public plat::AsrCaptureSource {
 public:
  explicit KVCaptureSource(std::shared_ptr<plat::CaptureDevice> device) : m_pDevice(std::move(device)) {}
  ~KVCaptureSource() override { Stop(); }

  bool Start(const plat::AsrWaveFormat& format, DataSink sink) override;
  void Stop() override;

  // Makes the recogniser record from the devices this makes (null: from the sound card).
  static void Install(std::function<std::shared_ptr<plat::CaptureDevice>()> makeDevice = {});

 private:
  std::shared_ptr<plat::CaptureDevice> m_pDevice;
  bool m_bStarted = false;
};
