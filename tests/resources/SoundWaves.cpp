/*
 * Makes sounds for the tests without any sample files. Tones are computed as 16-bit samples and
 * wrapped as a WAVE file in memory, which then either backs a single sound resource or is written
 * into a temporary folder library. The library's files are all on disk before its manager opens
 * the folder, and the manager is destroyed before the folder is removed.
 */
#include "SoundWaves.h"

#include "SoundFixtures.h"
#include "platform/core/PathMap.h"
#include "platform/core/Text.h"
#include "resources/TResourceManager.h"
#include "resources/TResourceSound.h"
#include "platform/core/File.h"
#include "resources/TStreamFile.h"

#include <fstream>
#include <unistd.h>

#include <cmath>
#include <cstring>

namespace soundwaves {

namespace {

// The lowest byte goes first, as RIFF requires: 0x11223344 becomes 44 33 22 11.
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
  // The RIFF size leaves out its own 8 bytes of tag and size, so the 44-byte header counts as 36;
  // 100 samples give 236.
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, WAVE_FORMAT_PCM);
  PutU16(out, 1);
  PutU32(out, rate);
  // Bytes per second for one channel of 2-byte samples: 44100 at a rate of 22050.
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
  // Rounded to the nearest whole frame; 0.5 seconds at 22050 give 11025.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  std::vector<std::int16_t> samples(frames);
  double phase = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<std::int16_t>(std::lrint(amplitude * std::sin(phase)));
    // The phase is summed step by step, so the wave runs on without a jump when the frequency
    // changes. At 440 Hz and a rate of 22050 each step is about 0.125 radians, and the first
    // sample is zero.
    phase += 2.0 * M_PI * hertz(static_cast<double>(i) / rate) / rate;
  }
  return samples;
}

TResourceSound* MakeResource(const std::vector<std::uint8_t>& wave) {
  return new TResourceSound(MakeMemoryStream(wave), nullptr, 2, 0);
}

namespace {

void WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
  // An ofstream does not create missing folders, so the parents are made first.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

// The sound record (resource header, pan and two carried words) as the resource writes it.
void WriteSoundRecord(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  TResourceSound record;
  TStreamFile stream;
  if (stream.Open(plat::ToWindowsPath(path.string()), plat::CFile::modeCreate | plat::CFile::modeReadWrite)) {
    record.SaveToStream(&stream);
  }
}

}  // namespace

SoundLibrary::SoundLibrary(const std::vector<std::pair<std::wstring, std::vector<std::uint8_t>>>& sounds) {
  static int counter = 0;
  m_folder = std::filesystem::temp_directory_path() /
             ("orv-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  // A folder left behind by an earlier process with the same id would mix old sounds into this
  // library.
  std::filesystem::remove_all(m_folder);
  std::string names;
  int id = 0;
  for (const auto& [name, wave] : sounds) {
    const std::string word = "snd" + std::to_string(++id);
    // The line ties the name to its id and its folder: a first sound named HORN gives "#define
    // HORN 1 // snd1", and its files go into Sound/snd1.
    names += "#define " + plat::ToUtf8(name) + " " + std::to_string(id) + " // " + word + "\n";
    WriteSoundRecord(m_folder / "Sound" / word / "Resource.trd");
    WriteFile(m_folder / "Sound" / word / (word + ".wav"), wave.data(), wave.size());
  }
  WriteFile(m_folder / "ResourceNames.h", names.data(), names.size());
  m_pManager = std::make_unique<TResourceManager>();
  m_pManager->AddLibrary(plat::ToWindowsPath(m_folder.string()), 0);
}

SoundLibrary::~SoundLibrary() {
  // Members would be destroyed only after this body, so the manager is reset by hand while its
  // folder still exists.
  m_pManager.reset();
  std::filesystem::remove_all(m_folder);
}

}  // namespace soundwaves
