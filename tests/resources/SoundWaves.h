// Sound test fixtures made here: PCM WAVE files and tones, sound resources made from them,
// and sounds the resource manager finds by name.
#pragma once

#include "platform/sound/SoundTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TResourceManager;
class TResourceSound;

namespace soundwaves {

// A PCM WAVE file (44-byte header) of 16-bit mono samples at the rate.
std::vector<std::uint8_t> WaveFile(DWORD rate, const std::vector<std::int16_t>& samples);
// Samples of a tone whose frequency is given at each time (seconds) by the function.
std::vector<std::int16_t> Tone(DWORD rate, double seconds, const std::function<double(double)>& hertz,
                               double amplitude = 12000.0);
// A sound resource on the file's bytes, with no library; the caller owns it.
TResourceSound* MakeResource(const std::vector<std::uint8_t>& wave);

// A folder library of sounds in a temporary folder, opened by a resource manager of its own.
class SoundLibrary {
 public:
  // The sounds by resource name; each gets the next id from 1.
  explicit SoundLibrary(const std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>>& sounds);
  ~SoundLibrary();
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  TResourceManager* Manager() const { return m_pManager.get(); }

 private:
  std::filesystem::path m_folder;
  std::unique_ptr<TResourceManager> m_pManager;
};

}  // namespace soundwaves
