// The conversation manager's bench: the queue bench with a conversation of the test's own in
// the chapter lists of a course-data store, a host that records what the manager asks of the
// screen, and a screen that hands the queue's completions to the manager.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QueueFixture.h"
#include "SimsTestRecords.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "framework/controls/CAnimation.h"
#include "sims/CConvSimsManager.h"
#include "sims/IConvSimsHost.h"
#include "sims/SimRecordFields.h"

class RecordingHost : public IConvSimsHost {
 public:
  void SetStateButtons() override {
    if (manager) {
      const int kind = manager->GetIndicator();
      const bool listening = kind == CConvSimsManager::kIndicatorSpeak || kind == CConvSimsManager::kIndicatorRun;
      if ((manager->GetSpeakingTimer() != nullptr) != listening) ++timerOutsideListening;
      if (listening && manager->GetSpeakingTimer()) ++timerWhileListening;
    }
    if (manager && (indicators.empty() || indicators.back() != manager->GetIndicator()))
      indicators.push_back(manager->GetIndicator());
  }
  void ShowHint() override { ++hintsShown; }
  void NextHintLevel() override { ++hintLevels; }
  void SetMovieBackGround(const std::wstring& picture) override { backgrounds.push_back(picture); }
  void RefreshMovieBackGround() override { ++refreshes; }
  void CheckPlayMode() override { ++playModeChecks; }
  void OnSimEnd() override { ++ends; }
  void SRTimerUpdate() override { ++ticks; }
  POINT GetMovieOrigin() override { return origin; }
  bool IsHintShown() override { return hintShown; }
  InfoManager* GetFrameInfoManager() override { return info; }
  plat::CWnd* GetSimsWindow() override { return window; }
  BOOL SelectLibrary(int kind) override {
    libraries.push_back(kind);
    return TRUE;
  }

  CConvSimsManager* manager = nullptr;
  InfoManager* info = nullptr;
  plat::CWnd* window = nullptr;
  POINT origin{20, 30};
  bool hintShown = false;
  std::vector<int> indicators;
  std::vector<std::wstring> backgrounds;
  std::vector<int> libraries;
  int timerOutsideListening = 0, timerWhileListening = 0;
  int hintsShown = 0, hintLevels = 0, refreshes = 0, playModeChecks = 0, ends = 0, ticks = 0;
};

class ConvManagerBench : public QueueBench {
 public:
  void SetUp() override {
    QueueBench::SetUp();
    m_host.info = &m_info;
    m_host.window = &m_screen;
    m_host.manager = &m_manager;
    m_queue.SetMovieLocator(LocateFixture);
    m_screen.service = [this] { m_queue.Service(); };
    m_screen.onQueueMessage = [this](WPARAM kind, LPARAM record) {
      if (kind == kSimsRecognitionDone) {
        auto output = TakeSROutput(record);
        m_heard.push_back(output->result ? output->result->Result + L"|" + output->result->Action : L"(none)");
        m_sources.push_back(output->source);
        m_results.push_back(m_manager.HandleSROutputInternal(std::move(output)));
      }
      if (kind == kSimsMovieDone) m_results.push_back(m_manager.MovieSegmentDone(TakeMovieDone(record)));
      // The screen's next message services the queue again (a real screen gets paints and ticks).
      m_screen.PostMessage(WM_NULL, 0, 0);
    };
  }
  void TearDown() override {
    m_manager.ShutDown();
    m_screen.service = {};
    m_screen.onQueueMessage = {};
    QueueBench::TearDown();
  }

  OwningRecordList& List(const wchar_t* name) { return *m_info.GetChapterDataManager().GetObjectList(name); }
  void AddState(std::unique_ptr<CDATACSimSTATE> state) { List(L"State").AddTail(std::move(state)); }
  // An utterance of the group: its stretch of the movie, its line, its translation and first answer.
  void AddUtterance(int group, int start, int duration, const std::wstring& line, const std::wstring& answer,
                    int x = 0, int y = 0) {
    List(L"Utter").AddTail(MakeSimRecord<CDATACSimUTTER>(
        kUtterSignature, {{3, N(group)}, {5, N(start)}, {6, N(duration)}, {7, N(x)}, {8, N(y)}, {11, line},
                          {16, L"(fr) " + line}, {22, answer}}));
  }
  // A listening state: its utterance group is its id, movie "talk", the given context.
  void AddListening(int id, const std::wstring& context, int next, int maxLoops, int noResponse, int wrong,
                    SimFields more = {}) {
    more[5] = N(maxLoops);
    more[6] = N(noResponse);
    more[7] = N(wrong);
    more[11] = L"1";
    more[12] = context;
    more[25] = L"talk";
    AddState(SimState(id, 0, next, more));
  }

  HRESULT Init() {
    const SimsInitManager init{};
    return m_manager.InitSimsManager(&init);
  }
  HRESULT Command(int command) {
    const HRESULT result = m_manager.HandleCommand(&command);
    m_screen.PostMessage(WM_NULL, 0, 0);
    return result;
  }
  // A recognition result as the queue posts it.
  HRESULT Answer(const std::wstring& text, const std::wstring& action, int score, int source = 0) {
    auto output = std::make_unique<SimsSROutput>();
    output->source = source;
    output->result = std::make_unique<SimsSRResult>(SimsSRResult{text, action, static_cast<std::uint16_t>(score)});
    return m_manager.HandleSROutputInternal(std::move(output));
  }
  int CurrentState() const {
    const CDATACSimSTATE* state = m_manager.GetCurrentData().State();
    return state ? simrec::StateId(*state) : -1;
  }

  InfoManager m_info;
  RecordingHost m_host;
  SimsQueue m_queue;
  CConvSimsManager m_manager{m_host, m_queue};
  std::vector<HRESULT> m_results;
  // What each recognition brought ("text|action", "(none)") and from which client.
  std::vector<std::wstring> m_heard;
  std::vector<int> m_sources;
};
