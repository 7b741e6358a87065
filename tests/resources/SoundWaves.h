// Sound test fixtures made here: PCM WAVE files and tones, sound resources made from them,
// and sounds the resource manager finds by name.
#pragma once

#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TResourceSound;

namespace soundwaves {

// A PCM WAVE file (44-byte header) of 16-bit mono samples at the rate.
std::vector<std::uint8_t> WaveFile(DWORD rate, const std::vector<std::int16_t>& samples);
// Samples of a tone whose frequency is given at each time (seconds) by the function.
std::vector<std::int16_t> Tone(DWORD rate, double seconds, const std::function<double(double)>& hertz,
                               double amplitude = 12000.0);
// A sound resource on the file's bytes, with no library; the caller owns it.
TResourceSound* MakeResource(const std::vector<std::uint8_t>& wave);
// Makes the named sound available through the resource manager.
void AddLibrarySound(const std::wstring& name, const std::vector<std::uint8_t>& wave);
void ClearLibrarySounds();

}  // namespace soundwaves
