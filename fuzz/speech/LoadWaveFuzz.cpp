// Any bytes as a WAV file of the waveform display: loaded or refused without a crash, and a
// loaded one drawn into no device and its whole sound written nowhere.
#include <cstddef>
#include <cstdint>

#include "speech/WaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WaveData wave;
  wave.LoadWaveBytes(data, size);
  if (wave.m_nLoaded == 1) {
    wave.RoundSpanToWindows();
    (void)wave.SaveWaveSelection(L"", -5, static_cast<long>(size), 7);
  }
  return 0;
}
