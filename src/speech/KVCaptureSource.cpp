/*
 * Lets the recogniser record through one of the platform's capture devices: Install registers a
 * factory, and each source it makes starts its device in the recogniser's wave format and hands it
 * the data sink.
 */
#include "speech/KVCaptureSource.h"

#include "platform/sound/SdlCaptureDevice.h"

bool KVCaptureSource::Start(const plat::AsrWaveFormat& format, DataSink sink) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = format.wFormatTag;
  wave.nChannels = format.nChannels;
  wave.nSamplesPerSec = format.nSamplesPerSec;
  wave.nAvgBytesPerSec = format.nAvgBytesPerSec;
  wave.nBlockAlign = format.nBlockAlign;
  // Derived from the block size: 2 bytes over 1 channel gives 8 * 2 / 1 = 16; zero channels would
  // divide by zero, so 16 is used.
  wave.wBitsPerSample = static_cast<WORD>(format.nChannels ? 8 * format.nBlockAlign / format.nChannels : 16);
  m_bStarted = m_pDevice && m_pDevice->Start(wave, std::move(sink));
  return m_bStarted;
}

void KVCaptureSource::Stop() {
  if (m_bStarted) m_pDevice->Stop();
  m_bStarted = false;
}

void KVCaptureSource::Install(std::function<std::shared_ptr<plat::CaptureDevice>()> makeDevice) {
  if (!makeDevice) makeDevice = [] { return std::make_shared<plat::SdlCaptureDevice>(); };
  plat::AsrSetCaptureFactory([makeDevice]() -> std::unique_ptr<plat::AsrCaptureSource> {
    auto device = makeDevice();
    if (!device) return nullptr;
    return std::make_unique<KVCaptureSource>(std::move(device));
  });
}
