/*
 * Feeds TResourceSound with sound files held in memory and checks the format, PCM length and data
 * it reports. Small helpers build WAVE files byte by byte, so a test can declare false sizes,
 * leave out pad bytes or damage a format chunk; MP3 data comes from the fixtures. Open turns such
 * bytes into a resource, whose format and length are ready as soon as it is constructed. Later
 * tests read the PCM to the end, rewind and read again, and the last one saves and loads a record
 * through a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Mp3Reference.h"
#include "SoundFixtures.h"
#include "TempFolder.h"
#include "resources/TResourceSound.h"
#include "resources/TStreamFile.h"

namespace {

// Appends the low bytes of the value, lowest first, as RIFF needs: 22050 is 0x5622, so four bytes
// give 22 56 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The declared size is written as given, even if it contradicts the body. The pad byte follows
// only an odd body and is not part of the declared size.
void PutChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body,
              std::uint32_t declaredSize, bool pad) {
  out.insert(out.end(), id, id + 4);
  PutLe(out, declaredSize, 4);
  out.insert(out.end(), body.begin(), body.end());
  if (pad && (body.size() & 1)) out.push_back(0);
}

// Plain PCM without extra bytes gives the 16-byte form. Any other tag also gets the two-byte count
// of extra bytes, so the ADPCM formats here are 16 + 2 + 2 = 20 bytes.
std::vector<std::uint8_t> FormatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t align,
                                     std::uint16_t bits, std::vector<std::uint8_t> extra) {
  std::vector<std::uint8_t> b;
  PutLe(b, tag, 2);
  PutLe(b, channels, 2);
  PutLe(b, rate, 4);
  PutLe(b, rate * align, 4);
  PutLe(b, align, 2);
  PutLe(b, bits, 2);
  if (tag != 1 || !extra.empty()) {
    PutLe(b, static_cast<std::uint32_t>(extra.size()), 2);
    b.insert(b.end(), extra.begin(), extra.end());
  }
  return b;
}

// A WAVE file from its chunks (id, body, declared size; -1 declares the body's size).
struct Chunk {
  const char* id;
  std::vector<std::uint8_t> body;
  // The type is wider than 32 bits, so -1 can't be mistaken for a size that a file could declare.
  long long declared = -1;
};

// The RIFF size counts the four bytes of WAVE but not the eight before them. With a 16-byte format
// chunk the data starts at 12 + 8 + 16 + 8 = 44, the base for the offsets in the tests.
std::vector<std::uint8_t> Wave(const std::vector<Chunk>& chunks, bool pad = true) {
  std::vector<std::uint8_t> body;
  for (const Chunk& c : chunks)
    PutChunk(body, c.id, c.body,
             c.declared < 0 ? static_cast<std::uint32_t>(c.body.size()) : static_cast<std::uint32_t>(c.declared), pad);
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  PutLe(out, static_cast<std::uint32_t>(body.size() + 4), 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::unique_ptr<TResourceSound> Open(const std::vector<std::uint8_t>& bytes) {
  return std::make_unique<TResourceSound>(MakeMemoryStream(bytes), nullptr, 2, 0);
}

TEST(SoundResource, PcmLengthsFollowTheFormat) {
  const auto pcm16 = FormatBody(1, 1, 22050, 2, 16, {});
  const auto ima = FormatBody(17, 1, 22050, 256, 4, {0xF9, 0x01});  // 505 samples per block
  const auto imaStereo = FormatBody(17, 2, 11025, 512, 4, {0xF9, 0x01});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    WORD tag;
    DWORD pcmLength, dataStart;
  };
  // An odd LIST chunk of 7 bytes moves the data from 44 to 44 + 8 + 7 = 59, or 60 with its pad
  // byte, and both must be found. ADPCM lengths are whole blocks decoded to 16 bits: 2560 / 256 =
  // 10 blocks * 505 samples * 2 bytes = 10100, and in stereo 2 blocks * 505 * 2 channels * 2 bytes
  // = 4040.
  const std::vector<Case> cases = {
      {"PCM 16 bits", Wave({{"fmt ", pcm16}, {"data", std::vector<std::uint8_t>(88200, 1)}}), 1, 88200, 44},
      {"a LIST chunk of odd size before the data",
       Wave(
           {{"fmt ", pcm16}, {"LIST", std::vector<std::uint8_t>(7, 'x')}, {"data", std::vector<std::uint8_t>(100, 1)}}),
       1, 100, 60},
      {"an odd chunk written without its pad byte",
       Wave({{"fmt ", pcm16}, {"LIST", std::vector<std::uint8_t>(7, 'x')}, {"data", std::vector<std::uint8_t>(100, 1)}},
            false),
       1, 100, 59},
      {"IMA ADPCM 505 samples per block", Wave({{"fmt ", ima}, {"data", std::vector<std::uint8_t>(2560, 0)}}), 17,
       10100, 48},
      {"IMA ADPCM stereo", Wave({{"fmt ", imaStereo}, {"data", std::vector<std::uint8_t>(1024, 0)}}), 17, 4040, 48},
      {"a data size beyond the file is cut",
       Wave({{"fmt ", pcm16}, {"data", std::vector<std::uint8_t>(10, 1), 1000000}}), 1, 10, 44},
      {"a format chunk larger than the buffer",
       Wave({{"fmt ",
              [&] {
                auto b = pcm16;
                // The fields stay in the first 16 bytes and zeros fill the rest, so the format is
                // still valid and the data starts at 12 + 8 + 3000 + 8 = 3028.
                b.resize(3000, 0);
                return b;
              }()},
             {"data", std::vector<std::uint8_t>(8, 1)}}),
       1, 8, 3028},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sound = Open(c.file);
    ASSERT_NE(sound->m_pStream, nullptr);
    ASSERT_NE(sound->GetFormat(), nullptr);
    EXPECT_EQ(sound->GetFormat()->wFormatTag, c.tag);
    EXPECT_EQ(sound->m_dwPCMLength, c.pcmLength);
    EXPECT_EQ(sound->m_dwDataStart, c.dataStart);
    // The cost is the same for every case, whatever the length of its data.
    EXPECT_EQ(sound->m_dwCost, 1120u);
    WAVEFORMATEX pcm;
    EXPECT_TRUE(sound->GetPCMFormat(&pcm));
    // The PCM format describes the decoded output, so the tag is 1 for the ADPCM cases as well.
    EXPECT_EQ(pcm.wFormatTag, 1);
    EXPECT_EQ(pcm.cbSize, 0);
  }
}

TEST(SoundResource, DataItCannotPlayHasNoFormat) {
  const auto pcm16 = FormatBody(1, 1, 22050, 2, 16, {});
  const std::vector<std::uint8_t> data(64, 0);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  auto notWave = Wave({{"fmt ", pcm16}, {"data", data}});
  // Offset 8 holds the form type; the chunks after it stay valid, so this alone must cause the
  // refusal.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  // The ADPCM cases each break one rule of a valid format. 0xF9, 0x01 is 505 = 1 + 8 * 63, while
  // 0xF8, 0x01 is 504 and does not fit; a mono block of 505 samples takes 4 + 504 / 2 = 256 bytes,
  // so an align of 300 contradicts it. In the free-format header the bitrate bits are zero, and
  // the ID3v2 tag declares two bytes, which are the last in the file.
  const std::vector<Case> cases = {
      {"not RIFF", std::vector<std::uint8_t>(100, 'z')},
      {"RIFF but not WAVE", notWave},
      {"a format chunk below 14 bytes", Wave({{"fmt ", std::vector<std::uint8_t>(12, 1)}, {"data", data}})},
      {"extra bytes beyond the format chunk", Wave({{"fmt ",
                                                     [] {
                                                       auto b = FormatBody(17, 1, 22050, 256, 4, {0xF9, 0x01});
                                                       // This is the low byte of the count of extra bytes:
                                                       // it now claims 200 where two follow.
                                                       b[16] = 200;
                                                       return b;
                                                     }()},
                                                    {"data", data}})},
      {"IMA ADPCM samples per block not 1 + 8k",
       Wave({{"fmt ", FormatBody(17, 1, 22050, 256, 4, {0xF8, 0x01})}, {"data", data}})},
      {"IMA ADPCM block align not the block size",
       Wave({{"fmt ", FormatBody(17, 1, 22050, 300, 4, {0xF9, 0x01})}, {"data", data}})},
      {"IMA ADPCM with three channels",
       Wave({{"fmt ", FormatBody(17, 3, 22050, 768, 4, {0xF9, 0x01})}, {"data", data}})},
      {"format tag 98",
       Wave({{"fmt ", FormatBody(98, 1, 22050, 256, 4, {0xF9, 0x01})}, {"fact", {1, 0, 0, 0}}, {"data", data}})},
      {"layer II", ReadSoundFixture("layer2-44k.mp2")},
      {"free-format MP3", {0xFF, 0xFB, 0x00, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"an ID3v2 tag and nothing after it", {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sound = Open(c.file);
    EXPECT_EQ(sound->GetFormat(), nullptr);
    WAVEFORMATEX pcm;
    EXPECT_FALSE(sound->GetPCMFormat(&pcm));
    EXPECT_EQ(sound->m_dwPCMLength, 0u);
    std::uint8_t buffer[16];
    // Without a format, Read must deliver nothing rather than pass on the raw bytes.
    EXPECT_EQ(sound->Read(buffer, sizeof(buffer)), 0u);
  }
}

TEST(SoundResource, ShortStreamsLeaveNoStream) {
  // One byte, no bytes and a null stream all end with a null m_pStream, so callers must check it
  // before use.
  EXPECT_EQ(Open({0x52})->m_pStream, nullptr);
  EXPECT_EQ(Open({})->m_pStream, nullptr);
  EXPECT_EQ(TResourceSound(nullptr, nullptr, 2, 0).m_pStream, nullptr);
}

TEST(SoundResource, Mp3LengthComesFromTheFrames) {
  for (const char* name : {"cbr128-44k-stereo.mp3", "vbr-44k-joint.mp3", "id3v2-44k.mp3", "cbr32-24k-mono.mp3",
                           "cbr48-16k-stereo.mp3", "crc-44k.mp3"}) {
    SCOPED_TRACE(name);
    auto sound = Open(ReadSoundFixture(name));
    ASSERT_NE(sound->GetFormat(), nullptr);
    EXPECT_EQ(sound->GetFormat()->wFormatTag, 85);
    // Each Read may write 4096 bytes, including the one at the very end that returns 0, so the
    // buffer needs that much room past the expected length.
    std::vector<std::uint8_t> all(sound->m_dwPCMLength + 4096);
    UINT done = 0;
    for (UINT got; (got = sound->Read(all.data() + done, 4096)) > 0;) done += got;
    EXPECT_EQ(done, sound->m_dwPCMLength);
    sound->Rewind();
    std::vector<std::uint8_t> again(done);
    // The second reading takes everything in one call where the first took 4096 at a time, so the
    // size of the requests must not change the decoded bytes.
    EXPECT_EQ(sound->Read(again.data(), done), done);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), all.begin()));
  }
  // 128 kbit/s at 44100 Hz stereo: about 11.025 PCM bytes per file byte.
  const auto cbr = ReadSoundFixture("cbr128-44k-stereo.mp3");
  auto sound = Open(cbr);
  EXPECT_NEAR(static_cast<double>(sound->m_dwPCMLength) / static_cast<double>(cbr.size()), 11.025, 0.05);
  WAVEFORMATEX pcm;
  ASSERT_TRUE(sound->GetPCMFormat(&pcm));
  EXPECT_EQ(pcm.nSamplesPerSec, 44100u);
  EXPECT_EQ(pcm.nChannels, 2);
  EXPECT_EQ(pcm.nAvgBytesPerSec, 176400u);
}

TEST(SoundResource, Mp3InsideWaveIsAsLongAsItsFrames) {
  for (const char* name : {"cbr128-44k-stereo.mp3", "cbr32-24k-mono.mp3"}) {
    SCOPED_TRACE(name);
    const auto mp3 = ReadSoundFixture(name);
    auto bare = Open(mp3);
    ASSERT_NE(bare->GetFormat(), nullptr);
    // This refers to memory owned by bare, which therefore has to outlive its use.
    const WAVEFORMATEX& f = *bare->GetFormat();
    // The MPEG Layer III wave format: 12 bytes after cbSize (id, flags, block size, frames per block, delay).
    const auto format = FormatBody(85, f.nChannels, f.nSamplesPerSec, 1, 0, {1, 0, 2, 0, 0, 0, 0xA1, 1, 1, 0, 0x71, 5});
    // A chunk after the data whose bytes look like frame syncs must not count.
    const auto file = Wave({{"fmt ", format}, {"data", mp3}, {"LIST", std::vector<std::uint8_t>(4000, 0xFF)}});
    auto sound = Open(file);
    ASSERT_NE(sound->GetFormat(), nullptr);
    EXPECT_EQ(sound->GetFormat()->wFormatTag, 85);
    // The format chunk is 16 + 2 + 12 = 30 bytes, which puts the data at 58.
    EXPECT_EQ(sound->m_dwDataStart, 12u + 8 + format.size() + 8);
    int channels = 0;
    // The reference decode counts 16-bit samples over all channels, hence two bytes for each.
    EXPECT_EQ(sound->m_dwPCMLength, ReferenceDecode(mp3, &channels).size() * 2);
    EXPECT_EQ(sound->m_dwPCMLength, bare->m_dwPCMLength);
    std::vector<std::uint8_t> fromWave(sound->m_dwPCMLength + 8192), fromBare(bare->m_dwPCMLength + 8192);
    UINT waveBytes = 0, bareBytes = 0;
    for (UINT got; (got = sound->Read(fromWave.data() + waveBytes, 4096)) > 0;) waveBytes += got;
    for (UINT got; (got = bare->Read(fromBare.data() + bareBytes, 4096)) > 0;) bareBytes += got;
    EXPECT_EQ(waveBytes, sound->m_dwPCMLength);
    // The wrapper must make no difference: the same frames give the same PCM bytes with or without
    // it.
    EXPECT_TRUE(std::equal(fromWave.begin(), fromWave.begin() + waveBytes, fromBare.begin()));
  }
}

TEST(SoundResource, PcmReadsTheDataAndRewinds) {
  auto sound = Open(ReadSoundFixture("pcm8-11k-stereo.wav"));
  ASSERT_NE(sound->GetFormat(), nullptr);
  WAVEFORMATEX pcm;
  ASSERT_TRUE(sound->GetPCMFormat(&pcm));
  // 8-bit data is reported as 8 bits and not widened to 16.
  EXPECT_EQ(pcm.wBitsPerSample, 8);
  EXPECT_EQ(pcm.nChannels, 2);
  std::uint8_t first[32], again[32];
  ASSERT_EQ(sound->Read(first, 32), 32u);
  sound->Rewind();
  ASSERT_EQ(sound->Read(again, 32), 32u);
  EXPECT_EQ(std::memcmp(first, again, 32), 0);
}

TEST(SoundResource, RecordRoundTripsAndChecksItsKind) {
  TempFolder folder;
  const std::wstring path = folder.Win("Resource.trd");
  {
    TStreamFile file;
    ASSERT_TRUE(file.Open(path, 0x1000 | 0x0002));
    TResourceSound sound;
    sound.m_nType = 2;
    // Record entries are unsigned, so -2500 is stored as 4294964796 and becomes -2500 again when
    // cast back to LONG after loading.
    sound.m_adwRecord[0] = static_cast<DWORD>(-2500);
    sound.m_adwRecord[1] = 7;
    sound.m_adwRecord[2] = 9;
    EXPECT_TRUE(sound.SaveToStream(&file));
  }
  TStreamFile file;
  ASSERT_TRUE(file.Open(path, 0));
  TResourceSound sound;
  sound.m_nType = 2;
  EXPECT_TRUE(sound.LoadFromStream(&file));
  EXPECT_EQ(static_cast<LONG>(sound.m_adwRecord[0]), -2500);
  EXPECT_EQ(sound.m_adwRecord[2], 9u);
  TResourceSound other;
  other.m_nType = 13;
  EXPECT_FALSE(other.LoadFromStream(&file));
  EXPECT_EQ(other.m_adwRecord[1], 0u);
}

}  // namespace
