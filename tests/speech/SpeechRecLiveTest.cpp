#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framework/CanvasFixtures.h"
#include "framework/controls/TToy.h"
#include "resources/SoundClock.h"
#include "resources/TDirectSound.h"

#include "platform/sound/AudioBackend.h"
#include "platform/sound/NullAudioBackend.h"
#include "speech/SpeechFixture.h"
#include "speech/TSpeechRec.h"
#include "framework/base/WinApp.h"

namespace {

// The parent of the control: keeps each score it is sent.
class ScoreHost : public plat::CWnd {
 public:
  std::vector<std::pair<int, std::wstring>> scores;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == MSG_RECOBJ_SCORE)
      scores.emplace_back(static_cast<int>(wParam), lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

// What a shell command printed.
std::string CommandOutput(const std::string& command) {
  std::string answer;
  if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) answer += line;
    ::pclose(pipe);
  }
  return answer;
}

// The parent of the control: the controls that asked it to play their model sound.
class ModelHost : public plat::CWnd {
 public:
  std::vector<WPARAM> asked;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_RECORD_INSTEAD) asked.push_back(wParam);
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class SpeechRecLive : public SpeechTest {
 public:
  void SetUp() override {
    SpeechTest::SetUp();
    setenv("ORV_HOME", m_temp.c_str(), 1);
    m_backend = std::make_shared<plat::NullAudioBackend>();
    plat::SetAudioBackend(m_backend);
  }
  void TearDown() override {
    m_server.reset();
    plat::SetAudioBackend(nullptr);
    unsetenv("ORV_HOME");
    SpeechTest::TearDown();
  }
  // Records the fixture said into the WAV-fed microphone; the best score the parent was sent.
  int Score(const std::string& fixture, const std::wstring& expected) {
    ScoreHost host;
    const wchar_t* cls = plat::AfxRegisterWndClass(0);
    EXPECT_TRUE(host.CreateEx(0, cls, L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    int best = -1;
    {
      TSpeechRec rec;
      const RECT rc{0, 0, 140, 56};
      EXPECT_TRUE(rec.CreateRecWindow(&host, 0, &rc));
      EXPECT_EQ(rec.OpenRecognizer(L"BasicVocab", 0), 0);
      rec.SetPhrase(expected);
      rec.SetDuration(8000);
      EXPECT_TRUE(m_backend->FeedInputWav(kSpeechData + "/" + fixture));
      rec.StartRecording(0);
      EXPECT_TRUE(rec.IsRecording());
      EXPECT_EQ(m_server->GetMicStatus(), 5);
      // The phrase and the silence after it, whatever arrives meanwhile.
      for (int ms = 0; ms < 4000; ms += 50) {
        m_backend->Advance(50);
        PumpUntil([] { return true; }, 10);
        plat::RunUntilIdle();
      }
      PumpUntil([&] { return !host.scores.empty(); }, 20000);
      // The recogniser's Recover state, which follows its result, ends the recording.
      EXPECT_TRUE(PumpUntil([&] { return !rec.IsRecording(); }, 20000));
      for (const auto& [score, text] : host.scores) best = std::max(best, score);
      if (rec.IsRecording()) rec.StopRecording(0);
      EXPECT_EQ(m_server->GetMicStatus(), 0);
    }
    host.DestroyWindow();
    return best;
  }
  std::shared_ptr<plat::NullAudioBackend> m_backend;
};

TEST_F(SpeechRecLive, TheExpectedPhraseScoresAndAnotherDoesNot) {
  ReadyServer(L"orvalis");
  const int expected = Score("en-us-in-good-morning.wav", L"good morning");
  const int other = Score("en-us-in-good-morning.wav", L"thank you");
  EXPECT_GE(expected, 35);
  EXPECT_LT(other, 35);
  // The phrase for outside tools, as UTF-16 without a mark, and the recording, completed.
  const std::filesystem::path folder = plat::ToHostPath(UserDataFolder());
  std::ifstream text(folder / "current.txt", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, std::string("t\0h\0a\0n\0k\0 \0y\0o\0u\0", 18));
  std::ifstream wave(folder / "UsrVoice.wav", std::ios::binary);
  const std::string recording((std::istreambuf_iterator<char>(wave)), std::istreambuf_iterator<char>());
  ASSERT_GT(recording.size(), 44u + 16000);
  std::uint32_t riff = 0;
  std::memcpy(&riff, recording.data() + 4, 4);
  EXPECT_EQ(riff, recording.size());
}

// The first live-pass attempt fails (no format opens): the hook answers 0 with the recording kept, and
// the control's second call finds the pass already on at its first attempt.
TEST_F(SpeechRecLive, ALivePassThatStartsLateStillRecords) {
  ReadyServer(L"orvalis-scripted");
  ScoreHost host;
  const wchar_t* cls = plat::AfxRegisterWndClass(0);
  ASSERT_TRUE(host.CreateEx(0, cls, L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  {
    TSpeechRec rec;
    const RECT rc{0, 0, 140, 56};
    ASSERT_TRUE(rec.CreateRecWindow(&host, 0, &rc));
    rec.OpenRecognizer(L"BasicVocab", 0);
    rec.SetPhrase(L"hello");
    rec.SetDuration(3000);
    m_backend->QueueInputOpenResults({MMSYSERR_ALLOCATED, MMSYSERR_ALLOCATED});
    m_trace.clear();
    rec.StartRecording(0);
    EXPECT_TRUE(rec.IsRecording());
    EXPECT_EQ(m_server->GetMicStatus(), 5);
    int hits = 0;
    for (const auto& line : m_trace) hits += line.find(L"TSpeechRec: Record Hit") != std::wstring::npos;
    EXPECT_TRUE(TraceHas(L"waveInOpen Err :MMSYSERR_ALLOCATED")) << "the first attempt failed";
    EXPECT_EQ(hits, 1) << "only the second call starts at its first attempt";
    rec.StopRecording(0);
    EXPECT_FALSE(rec.IsRecording());
    EXPECT_EQ(m_server->GetMicStatus(), 0);
  }
  host.DestroyWindow();
}

// With the option set, Record asks the parent to play the model sound, once per recording even
// when the live pass starts only at a later attempt; without it, nobody is asked. The model
// sound is written whole for outside tools.
TEST_F(SpeechRecLive, TheOptionAsksTheParentForTheModelOncePerRecording) {
  // The application comes after the server, which would otherwise look for its databases below
  // the application's folder.
  ReadyServer(L"orvalis-scripted");
  auto app = std::make_unique<canvastest::ScreenApp>();
  app->OpenLibrary(plat::ToWindowsPath(ORV_VOCAB_FIXTURES "/global.trl"));
  std::filesystem::create_directories(plat::ToHostPath(UserDataFolder()));
  ModelHost host;
  ASSERT_TRUE(host.CreateEx(0, plat::AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  {
    TSpeechRec rec;
    const RECT rc{0, 0, 140, 56};
    ASSERT_TRUE(rec.CreateRecWindow(&host, 0, &rc));
    rec.OpenRecognizer(L"BasicVocab", 0);
    rec.SetPhrase(L"hello");
    rec.SetText(L"SND_BASICVOCAB_HELLO");
    rec.SetOption(1);
    rec.SetDuration(3000);
    const auto control = reinterpret_cast<WPARAM>(rec.GetSafeHwnd());
    m_backend->QueueInputOpenResults({MMSYSERR_ALLOCATED, MMSYSERR_ALLOCATED});
    rec.StartRecording(0);
    ASSERT_TRUE(rec.IsRecording());
    EXPECT_EQ(host.asked, std::vector<WPARAM>{control}) << "the hook ran twice, the parent was asked once";
    rec.StopRecording(0);
    rec.StartRecording(0);
    EXPECT_EQ(host.asked, (std::vector<WPARAM>{control, control})) << "a new recording asks again";
    rec.StopRecording(0);
    rec.SetOption(0);
    rec.StartRecording(0);
    EXPECT_EQ(host.asked.size(), 2u) << "without the option the parent is not asked";
    rec.StopRecording(0);
  }
  host.DestroyWindow();
  const std::string model = ORV_VOCAB_FIXTURES "/source/vocab/SND_BASICVOCAB_HELLO.wav";
  const std::string written = plat::ToHostPath(UserDataFolder() + L"current.wav");
  const std::string frames = CommandOutput("/usr/bin/python3 -c \"import wave,sys; print(wave.open(sys.argv[1],'rb').getnframes())\" '" + model + "'");
  EXPECT_EQ(CommandOutput("/usr/bin/python3 -c \"import wave,sys\n"
                          "a=wave.open(sys.argv[1],'rb'); b=wave.open(sys.argv[2],'rb')\n"
                          "print(a.getnframes(), a.readframes(a.getnframes())==b.readframes(b.getnframes()))\" '" +
                          written + "' '" + model + "'"),
            frames.substr(0, frames.size() - 1) + " True\n");
}

// Play replays the recording on the sound manager; when it has played to its end the control is
// told (WM_APP+24) and its buttons come back.
TEST_F(SpeechRecLive, PlayReplaysTheRecordingAndTheEndReachesTheControl) {
  ReadyServer(L"orvalis-scripted");
  auto app = std::make_unique<canvastest::ScreenApp>();
  std::atomic<DWORD> now{100000};
  SoundClock::SetSource([&now] { return now.load(); });
  TDirectSound device;
  SoundManager manager;
  app->SetSoundServices(&device, &manager);
  ModelHost host;
  ASSERT_TRUE(host.CreateEx(0, plat::AfxRegisterWndClass(0), L"host", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
  ASSERT_EQ(device.Create(host.GetSafeHwnd()), 1);
  {
    TSpeechRec rec;
    const RECT rc{0, 0, 140, 56};
    ASSERT_TRUE(rec.CreateRecWindow(&host, 0, &rc));
    rec.OpenRecognizer(L"BasicVocab", 0);
    rec.SetPhrase(L"hello");
    rec.SetDuration(3000);
    ASSERT_TRUE(m_backend->FeedInputWav(kSpeechData + "/en-us-in-hello.wav"));
    rec.StartRecording(0);
    ASSERT_TRUE(rec.IsRecording());
    for (int ms = 0; ms < 1000; ms += 50) {
      m_backend->Advance(50);
      plat::RunUntilIdle();
    }
    if (rec.IsRecording()) rec.StopRecording(0);
    m_trace.clear();
    plat::SendMessageW(rec.GetSafeHwnd(), WM_TOY_CLICKED, TRecordControl::kCmdPlay, 0);
    EXPECT_TRUE(TraceHas(L"TSpeechRec: Play Hit"));
    EXPECT_FALSE(TraceHas(L"TSpeechRec sound done"));
    for (int ms = 0; ms < 5000 && !TraceHas(L"TRecordControl::OnPlayFinished"); ms += 50) {
      m_backend->Advance(50);
      now += 50;
      manager.Pass();
      PumpUntil([] { return true; }, 5);
      plat::RunUntilIdle();
    }
    EXPECT_TRUE(TraceHas(L"TSpeechRec sound done"));
    EXPECT_TRUE(TraceHas(L"TRecordControl::OnPlayFinished StopTimer"));
  }
  host.DestroyWindow();
  manager.DeleteFinishedSounds();
  app->SetSoundServices(nullptr, nullptr);
  SoundClock::SetSource(nullptr);
}

}  // namespace
