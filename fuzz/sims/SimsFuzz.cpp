// Any simulation records (states, transitions, utterances, animated-object sources and actions,
// each a text record as the course's chapter data holds it) run through the state engine: the
// Basic manager gathers each state's records from the chapter lists and drives the engine, or
// the engine's conversation variant runs on the same records, turn by turn as the queue and the
// recogniser would drive them. Nothing may crash, read outside a record or hang.
//
// Input: a mode byte (bit 0 the conversation variant, bit 1 clicked answers, bits 2 to 7 gender
// and age), a record count, the records (a kind byte, a 16-bit body length, the text record's
// body), then the turns: an event byte and its arguments (see Turns below).
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BasicFakes.h"
#include "FakeSimsManager.h"
#include "data/CTextRecordException.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathMap.h"
#include "platform/window/CWinThread.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowReset.h"
#include "sims/CBasicSimsManager.h"
#include "sims/CStateEngine.h"

namespace {

constexpr std::size_t kMaxRecords = 48;
constexpr int kMaxTurns = 96;
const wchar_t* const kLists[] = {L"State", L"Trans", L"Utter", L"SimAOSrc", L"SimAOAct"};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  bool Empty() const { return m_pos >= m_size; }
  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  int Word() { return Byte() | (Byte() << 8); }
  // A short text, one character a byte (Windows-1252 as the recogniser's results are).
  std::wstring Text() {
    const std::size_t length = Byte() % 40;
    std::wstring text;
    for (std::size_t i = 0; i < length && !Empty(); ++i) text += static_cast<wchar_t>(Byte());
    return text;
  }
  // The next count bytes (fewer at the end).
  std::vector<std::uint8_t> Take(std::size_t count) {
    const std::size_t n = std::min(count, m_size - std::min(m_pos, m_size));
    std::vector<std::uint8_t> bytes(m_data + m_pos, m_data + m_pos + n);
    m_pos += n;
    return bytes;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

template <class R>
std::unique_ptr<CDATABase> MakeRecord() {
  return std::make_unique<R>();
}

// A record of the kind read from its text form; null when the text record is refused.
std::unique_ptr<CDATABase> ReadRecord(int kind, const std::vector<std::uint8_t>& body) {
  using Maker = std::unique_ptr<CDATABase> (*)();
  constexpr Maker makers[] = {MakeRecord<CDATACSimSTATE>, MakeRecord<CDATACSimTRANS>, MakeRecord<CDATACSimUTTER>,
                              MakeRecord<CDATACSimAOSRC>, MakeRecord<CDATACSimAOACT>};
  std::unique_ptr<CDATABase> record = makers[kind]();
  std::vector<std::uint8_t> block(4 + body.size());
  const auto length = static_cast<std::uint32_t>(body.size());
  for (int i = 0; i < 4; ++i) block[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  std::copy(body.begin(), body.end(), block.begin() + 4);
  try {
    record->ReadTextRecord(block.data());
  } catch (const CTextRecordException&) {
    return nullptr;
  }
  return record;
}

// The Basic screen: its WM_TIMER goes to the manager.
class BasicScreen : public plat::CWnd {
 public:
  CBasicSimsManager* manager = nullptr;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_TIMER && manager) {
      manager->OnTimerMsg(wParam);
      return 0;
    }
    return plat::CWnd::WindowProc(msg, wParam, lParam);
  }
};

// What stays from one input to the next: the window system, the screen, the course data and a
// private folder for the run's recordings.
struct Bench {
  Bench() {
    std::string pattern = "/tmp/orv-fuzz-sims-XXXXXX";
    folder = plat::ToWindowsPath(::mkdtemp(pattern.data()));
    plat::SetMessageBoxPresenter([](const plat::MessageBoxRequest&) { return IDOK; });
    plat::ResetWindowSystem();
    plat::SetMessageClock([this] { return clock; });
    screen.CreateEx(0, plat::AfxRegisterWndClass(0), L"sims", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr);
    thread.m_pMainWnd = &screen;
    host.info = &info;
    host.window = &screen;
  }
  OwningRecordList& List(int kind) { return *info.GetChapterDataManager().GetObjectList(kLists[kind]); }

  std::wstring folder;
  DWORD clock = 1000;
  plat::CWinThread thread;
  BasicScreen screen;
  InfoManager info;
  basictest::BasicHost host;
};

std::unique_ptr<SimsSROutput> MakeAnswer(Input& in) {
  auto output = std::make_unique<SimsSROutput>();
  const std::uint8_t flags = in.Byte();
  output->source = flags & 1;
  if (flags & 2) return output;  // no result: silence or a time-out
  SimsSRResult result;
  result.score = static_cast<std::uint16_t>(in.Word());
  result.Result = in.Text();
  result.Action = in.Text();
  output->result = std::make_unique<SimsSRResult>(std::move(result));
  return output;
}

SimsSRCode MakeCode(Input& in) {
  SimsSRCode code;
  code.code = in.Byte() & 1;
  code.score = static_cast<std::uint16_t>(in.Word());
  SimsSRCode::SetText(code.Result, in.Text());
  SimsSRCode::SetText(code.Action, in.Text());
  return code;
}

// The Basic manager on the chapter lists; the turns are the queue's completions and answers.
void RunBasic(Bench& bench, Input& in, std::uint8_t mode) {
  basictest::FakeBasicQueue queue;
  CBasicSimsManager manager(bench.host, queue, bench.folder);
  bench.screen.manager = &manager;
  manager.m_iAnswerMode = (mode & 2) ? CBasicSimsManager::kAnswerClicked : CBasicSimsManager::kAnswerSpoken;
  manager.m_eGender = (mode >> 2) & 3;
  manager.m_iAge = mode >> 4;
  const SimsInitManager init{};
  if (FAILED(manager.InitSimsManager(&init))) {
    bench.screen.manager = nullptr;
    return;
  }
  manager.StateList().Restart();
  const int start = 1;
  manager.HandleCommand(&start);
  for (int turn = 0; turn < kMaxTurns && !in.Empty(); ++turn) {
    switch (in.Byte() % 9) {
      case 0:
        manager.OnStartMovie();
        manager.MovieSegmentDone(std::make_unique<SimsMovieDone>());
        break;
      case 1: {
        const bool replayed = in.Byte() & 1;
        manager.OnStartSound();
        manager.SoundSegmentDone(
            std::make_unique<SimsSoundDone>(SimsSoundDone{replayed ? kReplayedAnswer : 0, 0, {}}));
        break;
      }
      case 2:
        manager.OnStartSR();
        manager.HandleSROutputInternal(MakeAnswer(in));
        break;
      case 3: {
        const int command = in.Byte() % 6;
        manager.HandleCommand(&command);
        break;
      }
      case 4:
        manager.JumpToState(MakeCode(in));
        break;
      case 5:
        manager.OnRecogniserState(in.Byte() % 6);
        break;
      case 6:
        bench.clock += CBasicSimsManager::kAnswerTimeMs + 10;
        plat::RunUntilIdle();
        break;
      case 7: {
        // The screen plays the remembered run back from its first turn.
        SimsStateList& list = manager.StateList();
        list.m_iPlayBack = 1;
        list.m_sPosition = 1;
        const int restart = 0;
        manager.HandleCommand(&restart);
        break;
      }
      default: {
        SimsMedia media{in.Byte() % 4, 0};
        manager.HandleMedia(&media);
        break;
      }
    }
  }
  manager.ShutDown();
  bench.screen.manager = nullptr;
}

// The conversation variant of the engine on the same records.
void RunConversation(Bench& bench, Input& in) {
  FakeSimsManager manager;
  for (auto& record : bench.List(0).Records())
    manager.states.emplace_back(static_cast<CDATACSimSTATE*>(record.release()));
  for (auto& record : bench.List(1).Records())
    manager.transitions.emplace_back(static_cast<CDATACSimTRANS*>(record.release()));
  bench.List(0).Records().clear();
  bench.List(1).Records().clear();
  std::unique_ptr<StateEngine> engine;
  if (FAILED(CreateStateEngine(&engine, &manager, SimsVariant::Conversation))) return;
  const SimsInitEngine init{1};
  engine->InitStateEngine(&init, 0, 0);
  for (int turn = 0; turn < kMaxTurns && !in.Empty(); ++turn) {
    switch (in.Byte() % 4) {
      case 0:
        engine->SegmentDone(SIMNTF_MOVIEFINISHED, 0);
        break;
      case 1: {
        const SimsSRCode code = MakeCode(in);
        SimsStateRes verdict;
        engine->ProcessRec(&code, &verdict);
        break;
      }
      case 2: {
        const SimsChangeState change{static_cast<std::int16_t>(in.Word()), 1 + in.Byte() % 4};
        engine->ChangeState(&change);
        break;
      }
      default: {
        SimsEngineData data;
        engine->GetCurrentData(in.Byte() % 3, &data);
        break;
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Bench bench;
  Input in(data, size);
  const std::uint8_t mode = in.Byte();
  const std::size_t count = std::min<std::size_t>(in.Byte(), kMaxRecords);
  for (int kind = 0; kind < 5; ++kind) bench.List(kind).DeleteAllObjects();
  for (std::size_t i = 0; i < count && !in.Empty(); ++i) {
    const int kind = in.Byte() % 5;
    const std::size_t length = static_cast<std::size_t>(in.Word());
    if (std::unique_ptr<CDATABase> record = ReadRecord(kind, in.Take(length))) bench.List(kind).AddTail(std::move(record));
  }
  if (mode & 1)
    RunConversation(bench, in);
  else
    RunBasic(bench, in, mode);
  plat::RunUntilIdle();
  return 0;
}
