#include "SoundWaves.h"

#include "SoundFixtures.h"
#include "resources/TResourceSound.h"

#include <cmath>
#include <cstring>

namespace soundwaves {

namespace {

void PutU32(std::vector<std::uint8_t>& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, WORD v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::vector<std::uint8_t> WaveFile(DWORD rate, const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<DWORD>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, WAVE_FORMAT_PCM);
  PutU16(out, 1);
  PutU32(out, rate);
  PutU32(out, rate * 2);
  PutU16(out, 2);
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  const std::size_t header = out.size();
  out.resize(header + dataBytes);
  std::memcpy(out.data() + header, samples.data(), dataBytes);
  return out;
}

std::vector<std::int16_t> Tone(DWORD rate, double seconds, const std::function<double(double)>& hertz,
                               double amplitude) {
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples(frames);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(std::lrint(amplitude * std::sin(phase)));
    phase += 2.0 * M_PI * hertz(static_cast<double>(i) / rate) / rate;
  }
  return samples;
}

TResourceSound* MakeResource(const std::vector<std::uint8_t>& wave) {
  return new TResourceSound(MakeMemoryStream(wave), nullptr, 2, 0);
}

}  // namespace soundwaves
