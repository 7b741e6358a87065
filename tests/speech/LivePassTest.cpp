#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

#include "platform/core/PathMap.h"
#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "platform/sound/WavFileCaptureDevice.h"
#include "speech/KVCaptureSource.h"
#include "speech/KVWaveIn.h"
#include "speech/SpeechFixture.h"

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Word32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

class LivePass : public SpeechTest {
 public:
  void SetUp() override {
    SpeechTest::SetUp();
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
    m_ownMicrophone = std::make_shared<plat::WavFileCaptureDevice>(kSpeechData + "/silence.wav");
    auto device = m_ownMicrophone;
    KVCaptureSource::Install([device] { return device; });
    m_record = m_temp / "UsrVoice.wav";
  }
  void TearDown() override {
    m_server.reset();
    plat::AsrSetCaptureFactory({});
    plat::SetAudioBackend(nullptr);
    SpeechTest::TearDown();
  }
  std::wstring RecordName() const { return plat::ToWindowsPath(m_record.string()); }
  // Runs the input's clock in steps, handling the filled buffers after each.
  void Record(unsigned milliseconds) {
    for (unsigned done = 0; done < milliseconds; done += 50) {
      m_backend->Advance(50);
      plat::RunUntilIdle();
    }
  }

  std::shared_ptr<plat::NullAudioBackend> m_backend;
  std::shared_ptr<plat::WavFileCaptureDevice> m_ownMicrophone;
  std::filesystem::path m_record;
};

enum Op { kOn, kOnForce, kOff, kOnWave, kOffWave, kOnPass, kOffPass, kOffPassForce, kPause, kResume };

int RunOp(CKVSpeechServer& server, Op op, const std::wstring& file) {
  switch (op) {
    case kOn: return server.ServerSetMicOn(0);
    case kOnForce: return server.ServerSetMicOn(1);
    case kOff: return server.ServerSetMicOff();
    case kOnWave: return server.ServerSetMicOnWave();
    case kOffWave: return server.ServerSetMicOffWave();
    case kOnPass: return server.ServerSetMicOnPass(file);
    case kOffPass: return server.ServerSetMicOffPass(0);
    case kOffPassForce: return server.ServerSetMicOffPass(1);
    case kPause: return server.ServerPauseMic();
    case kResume: return server.ResumeMic();
  }
  return -1;
}

// Brings a server that is off to the given status.
void Reach(CKVSpeechServer& server, int status, const std::wstring& file) {
  switch (status) {
    case 1: server.ServerSetMicOn(0); break;
    case 2: server.ServerSetMicOn(0), server.ServerPauseMic(); break;
    case 3: server.ServerPauseMic(); break;
    case 4: server.ServerSetMicOnWave(); break;
    case 5: server.ServerSetMicOnPass(file); break;
    case 6: server.ServerSetMicOnPass(file), server.ServerPauseMic(); break;
    default: break;
  }
}

// The recogniser calls of each way in and out (the server runs in mode 3, so ending the
// wave-buffer mode breaks off).
const std::string kOnCalls = "asrRecSetParameter asrRecAcqOpen asrRecStart";
const std::string kOffCalls = "asrRecBreak asrRecAcqClose";
const std::string kOffWaveCalls = "asrRecGetMode asrRecBreak asrRecAcqClose";
const std::string kOnPassCalls = "asrDbGetInfo asrDbGetInfo asrDbGetInfo asrRecAcqOpen asrRecStart";
// A forced microphone while an acquisition is open: the second acquisition is refused and the
// open one closed.
const std::string kRefusedCalls = "asrRecSetParameter asrRecAcqOpen asrRecAcqClose";

std::string Then(const std::string& first, const std::string& second) { return first + " " + second; }

// Every operation from every status: the status after, the recogniser calls made (none where the
// status stays), and whether the wave input records.
TEST_F(LivePass, MicrophoneStatusMachine) {
  struct Row {
    const char* name;
    Op op;
    int after[7];
    std::string calls[7];
    int failsFrom = -1;  // a forced microphone fails where an acquisition is already open
  };
  const Row rows[] = {
      {"ServerSetMicOn", kOn, {1, 1, 2, 2, 4, 5, 6}, {kOnCalls, "", "", "", "", "", ""}},
      {"ServerSetMicOn force",
       kOnForce,
       {1, 0, 1, 1, 0, 0, 1},
       {kOnCalls, kRefusedCalls, kOnCalls, kOnCalls, kRefusedCalls, kRefusedCalls, kOnCalls},
       0b110010},
      {"ServerSetMicOff", kOff, {0, 0, 3, 3, 0, 0, 6}, {"", kOffCalls, "", "", kOffWaveCalls, kOffCalls, ""}},
      {"ServerSetMicOnWave",
       kOnWave,
       {4, 4, 4, 4, 4, 4, 4},
       {kOnCalls, Then(kOffCalls, kOnCalls), kOnCalls, kOnCalls, "", Then(kOffCalls, kOnCalls), kOnCalls}},
      {"ServerSetMicOffWave", kOffWave, {0, 1, 2, 3, 0, 5, 6}, {"", "", "", "", kOffWaveCalls, "", ""}},
      {"ServerSetMicOnPass",
       kOnPass,
       {5, 5, 6, 6, 5, 5, 5},
       {kOnPassCalls, Then(kOffCalls, kOnPassCalls), "", "", Then(kOffWaveCalls, kOnPassCalls), "", kOnPassCalls}},
      {"ServerSetMicOffPass", kOffPass, {0, 1, 2, 3, 4, 0, 3}, {"", "", "", "", "", kOffCalls, ""}},
      // Forced while no live pass runs, whatever runs ends its own way.
      {"ServerSetMicOffPass force",
       kOffPassForce,
       {0, 0, 0, 0, 0, 0, 0},
       {"", kOffCalls, "", "", kOffWaveCalls, kOffCalls, ""}},
      {"ServerPauseMic", kPause, {3, 2, 2, 3, 4, 6, 6}, {"", kOffCalls, "", "", "", kOffCalls, ""}},
      {"ResumeMic", kResume, {0, 1, 1, 0, 4, 5, 5}, {"", "", kOnCalls, "", "", "", kOnPassCalls}},
  };
  CKVSpeechServer& server = ReadyServer();
  const std::wstring file = RecordName();
  std::mutex callsMutex;
  std::string calls;
  for (const Row& row : rows) {
    for (int from = 0; from < 7; ++from) {
      Reach(server, from, file);
      ASSERT_EQ(server.GetMicStatus(), from) << "reaching " << from;
      m_trace.clear();
      calls.clear();
      // Buffers the input may deliver meanwhile are no part of the operation.
      plat::AsrSetCallObserver([&](const char* operation) {
        const std::lock_guard lock(callsMutex);
        if (std::strcmp(operation, "asrRecAcqWaveBuffer") == 0) return;
        calls += (calls.empty() ? "" : " ") + std::string(operation);
      });
      const int expected = row.failsFrom > 0 && (row.failsFrom >> from & 1) ? 1 : 0;
      EXPECT_EQ(RunOp(server, row.op, file), expected) << row.name << " from " << from;
      plat::AsrSetCallObserver({});
      EXPECT_EQ(calls, row.calls[from]) << row.name << " from " << from;
      EXPECT_FALSE(TraceHas(L"Gave up waiting")) << row.name << " from " << from;
      const int after = server.GetMicStatus();
      EXPECT_EQ(after, row.after[from]) << row.name << " from " << from;
      // Only the live pass records (a forced microphone ends no running mode).
      const bool recording = after == 5 || (row.op == kOnForce && from == 5);
      EXPECT_EQ(IsWaveInOpen(), recording) << row.name << " from " << from;
      EXPECT_EQ(m_backend->OpenInputs(), recording ? 1 : 0) << row.name << " from " << from;
      // Back to off, whatever runs.
      server.ServerSetMicOffPass(1);
      server.ServerSetMicOff();
      ASSERT_EQ(server.GetMicStatus(), 0);
      ASSERT_FALSE(IsWaveInOpen());
    }
  }
  // The three refused forced starts, each reported.
  EXPECT_EQ(m_boxes.Count(), 3u);
}

// 16,000 Hz first: 4,400-byte buffers. The file holds every buffer, and its sizes are right
// once the pass has ended; buffers that come back after the close are not written.
TEST_F(LivePass, RecordsTheFirstListedFormatToAFileWithItsSizesCompleted) {
  CKVSpeechServer& server = ReadyServer();
  const plat::WavFileCaptureDevice speech(kSpeechData + "/en-us-in-see-you-later.wav");
  ASSERT_TRUE(speech.Loaded());
  const std::vector<std::uint8_t>& fed = speech.FileData();
  m_backend->FeedInput(fed.data(), fed.size());
  ASSERT_EQ(server.ServerSetMicOnPass(RecordName()), 0);
  EXPECT_EQ(server.GetMicStatus(), 5);
  EXPECT_EQ(m_backend->LastInputFormat().nSamplesPerSec, 16000u);
  EXPECT_EQ(m_backend->LastInputFormat().wBitsPerSample, 16);
  Record(1100);  // 8 buffers of 137.5 ms
  ASSERT_EQ(server.ServerSetMicOffPass(0), 0);
  const auto sizeAtClose = std::filesystem::file_size(m_record);
  plat::RunUntilIdle();  // the buffers the reset returned
  const auto file = ReadAll(m_record);
  ASSERT_EQ(file.size(), sizeAtClose);
  ASSERT_EQ(file.size(), 44u + 8 * 4400);
  EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
  EXPECT_EQ(Word32(file, 4), file.size()) << "the RIFF size holds the whole file length";
  EXPECT_EQ(std::memcmp(file.data() + 8, "WAVEfmt ", 8), 0);
  EXPECT_EQ(Word32(file, 16), 16u);
  EXPECT_EQ(Word32(file, 24), 16000u);
  EXPECT_EQ(Word32(file, 28), 32000u);
  EXPECT_EQ(file[32] | file[33] << 8, 2);
  EXPECT_EQ(file[34] | file[35] << 8, 16);
  EXPECT_EQ(std::memcmp(file.data() + 36, "data", 4), 0);
  EXPECT_EQ(Word32(file, 40), file.size() - 44);
  const std::size_t compared = std::min<std::size_t>(fed.size(), file.size() - 44);
  EXPECT_EQ(std::memcmp(file.data() + 44, fed.data(), compared), 0);
  EXPECT_EQ(m_backend->OpenInputs(), 0);
}

TEST_F(LivePass, ARefusedFormatMakesTheNextOneTried) {
  CKVSpeechServer& server = ReadyServer();
  m_backend->QueueInputOpenResults({WAVERR_BADFORMAT});
  ASSERT_EQ(server.ServerSetMicOnPass(RecordName()), 0);
  EXPECT_EQ(m_backend->LastInputFormat().nSamplesPerSec, 11025u);
  EXPECT_TRUE(TraceHas(L"waveInOpen Err :WAVERR_BADFORMAT"));
  Record(500);  // two buffers of 0.2 s at 11,025 Hz
  ASSERT_EQ(server.ServerSetMicOffPass(0), 0);
  EXPECT_EQ(std::filesystem::file_size(m_record), 44u + 2 * 4400);
}

// A file that cannot be made is -2 for every format: each device is released again, the
// status stays and nothing is shown.
TEST_F(LivePass, AFileThatCannotBeCreatedReleasesEveryDevice) {
  CKVSpeechServer& server = ReadyServer();
  const std::wstring missing = plat::ToWindowsPath((m_temp / "no-such-folder" / "UsrVoice.wav").string());
  EXPECT_EQ(server.ServerSetMicOnPass(missing), 1);
  EXPECT_EQ(server.GetMicStatus(), 0);
  EXPECT_FALSE(IsWaveInOpen());
  EXPECT_EQ(m_backend->OpenInputs(), 0);
  EXPECT_EQ(m_backend->LastInputFormat().nSamplesPerSec, 11025u) << "both listed formats were tried";
  // No input at all: every format fails at the open.
  m_backend->SetInputDevices({});
  EXPECT_EQ(server.ServerSetMicOnPass(RecordName()), 1);
  EXPECT_TRUE(TraceHas(L"waveInOpen Err :MMSYSERR_NODRIVER"));
  EXPECT_EQ(m_boxes.Count(), 0u);
}

// Buffers the recogniser will not take are still recorded and queued again.
TEST_F(LivePass, ABufferTheRecognizerRefusesIsStillRecorded) {
  CKVSpeechServer& server = ReadyServer();
  ASSERT_EQ(server.ServerSetMicOnPass(RecordName()), 0);
  // The recogniser stops taking sound while the wave input records on.
  ASSERT_EQ(plat::asrRecAcqClose(server.GetRecognizer()), 0u);
  Record(137 * 60);  // 60 buffers: more than the 50 the device was given
  // The recogniser takes sound again, so that the pass ends as usual.
  const plat::AsrWaveFormat format{plat::kWaveFormatPcm, 1, 16000, 32000, 2};
  ASSERT_EQ(plat::asrRecAcqOpen(server.GetRecognizer(), &format, plat::kAsrAcqLivePass), 0u);
  ASSERT_EQ(plat::asrRecStart(server.GetRecognizer(), server.GetSpeechWindow(), 0), 0u);
  ASSERT_EQ(server.ServerSetMicOffPass(0), 0);
  EXPECT_GE(std::filesystem::file_size(m_record), 44u + 59 * 4400);
  int refusals = 0;
  for (const auto& line : m_trace) refusals += line.find(L"refused a buffer") != std::wstring::npos;
  EXPECT_EQ(refusals, 1) << "reported once per live pass";
}

// A device lost mid-recording: no more buffers; the pass still ends and completes the file.
TEST_F(LivePass, ALostDeviceStillEndsWithACompleteFile) {
  CKVSpeechServer& server = ReadyServer();
  ASSERT_EQ(server.ServerSetMicOnPass(RecordName()), 0);
  Record(300);
  m_backend->LoseInputs();
  Record(1000);
  ASSERT_EQ(server.ServerSetMicOffPass(0), 0);
  const auto file = ReadAll(m_record);
  ASSERT_GE(file.size(), 44u);
  EXPECT_EQ(Word32(file, 4), file.size());
  EXPECT_EQ(Word32(file, 40), file.size() - 44);
  EXPECT_LE(file.size(), 44u + 3 * 4400) << "nothing recorded after the loss";
}

TEST_F(LivePass, ThePassWaitsForResumeAndUsesThePreviousFile) {
  CKVSpeechServer& server = ReadyServer();
  CKVSpeechClient client(0, nullptr, nullptr, nullptr);
  ASSERT_EQ(client.SetMicOnPass(RecordName()), 0);
  ASSERT_EQ(client.SetMicOffPass(), 0);
  EXPECT_EQ(client.PauseMic(), 0);
  EXPECT_EQ(server.GetMicStatus(), 3);
  const std::wstring other = plat::ToWindowsPath((m_temp / "other.wav").string());
  ASSERT_EQ(client.SetMicOnPass(other), 0);
  EXPECT_EQ(server.GetMicStatus(), 6);
  EXPECT_FALSE(IsWaveInOpen());
  EXPECT_EQ(client.ResumeMic(), 0);
  EXPECT_EQ(server.GetMicStatus(), 5);
  EXPECT_EQ(server.GetRecordFileName(), RecordName());
  EXPECT_FALSE(std::filesystem::exists(m_temp / "other.wav"));
  EXPECT_EQ(client.SetMicOff(), 0);
  EXPECT_EQ(server.GetMicStatus(), 0);
}

}  // namespace
