// The conversation screen's simulation manager: it gathers each state's records from the
// chapter's five lists, puts movie and recognition requests into the screen's queue, turns
// recognition results into answers for the state engine, keeps the answer count and score,
// and tells its screen what to show through IConvSimsHost. It owns the state engine (the
// conversation variant) and the animated-object windows.
//
// The screen holds it as its member m_xORVSimsManager, holds the queue, services the queue on
// every message and hands each WM_APP+112 record to HandleSROutputInternal (600) or
// MovieSegmentDone (602). Every operation catches its own failures, logs them and returns
// their code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/TTimer.h"
#include "sims/SimsManager.h"
#include "sims/SimsQueueRecords.h"
#include "sims/StateEngine.h"

class CAnimation;
class IConvSimsHost;
class OwningRecordList;
class SimsQueue;

class CConvSimsManager final : public SimsManager {
 public:
  // Indicator kinds shown by the screen.
  static constexpr int kIndicatorNone = 0;
  static constexpr int kIndicatorListen = 1;
  static constexpr int kIndicatorSpeak = 2;
  static constexpr int kIndicatorWait = 3;
  static constexpr int kIndicatorRun = 4;
  static constexpr UINT kSpeakingTickMs = 50;

  CConvSimsManager(IConvSimsHost& host, SimsQueue& queue);
  ~CConvSimsManager() override;
  CConvSimsManager(const CConvSimsManager&) = delete;
  CConvSimsManager& operator=(const CConvSimsManager&) = delete;

  HRESULT InitSimsManager(const SimsInitManager* init) override;
  HRESULT HandleCommand(const int* command) override;
  HRESULT HandleSR(SimsSR* request) override;
  HRESULT HandleMedia(const SimsMedia* media) override;
  HRESULT GetAvailableResponses(void* record) override;
  HRESULT FindSimsData(const SimsFindData* request, SimsAllData* data) override;
  HRESULT InitForState(int stateId) override;
  HRESULT DoDebug() override;

  // The queue's completions, handed on by the screen.
  HRESULT HandleSROutputInternal(std::unique_ptr<SimsSROutput> output);
  HRESULT MovieSegmentDone(std::unique_ptr<SimsMovieDone> done);
  // The queue's start notifications (OnStartSR also after a resume while speaking).
  void OnStartSR();
  void OnStartMovie();
  HRESULT ResetInternal();
  void ShutDown();
  void PauseClients(int paused);
  static void DeleteSimsStruct(SimsAllData& data);
  static void CopySimsStruct(const SimsAllData* source, SimsAllData* destination);
  // Kind 0 the animated object, 2 the background of that number; empty for any other kind.
  static std::wstring GetResID(int kind, int number);

  int GetIndicator() const { return m_iIndicator; }
  DWORD GetRecognitionStart() const { return m_dwRecognitionStart; }
  TTimer* GetSpeakingTimer() const { return m_pSpeakingTimer.get(); }
  std::int32_t GetAnswerCount() const { return m_nAnswerCount; }
  std::uint32_t GetScoreTotal() const { return m_nScoreTotal; }
  const SimsAllData& GetCurrentData() const { return m_stAllStruct; }
  StateEngine* GetStateEngine() const { return m_piStateEngine.get(); }
  bool IsInitialized() const { return m_bInitialized; }
  bool IsPaused() const { return m_bPaused; }
  int GetBackgroundShown() const { return m_iBackground; }
  const std::wstring& GetMovieName() const { return m_strMovie; }
  const std::wstring& GetHintLine() const { return m_strHintLine; }
  const std::wstring& GetHintTranslation() const { return m_strHintTranslation; }
  const std::wstring& GetExpectedAnswer() const { return m_strExpected; }
  // The animated-object windows shown, by object id.
  const std::map<int, std::unique_ptr<CAnimation>>& GetAOWindows() const { return m_mapAO; }

 private:
  void SetIndicator(int kind);
  void EndSimulation();
  void StopSpeakingTimer();
  void OnSpeakingTick(TTimer::TickInfo* info);
  int CurrentStateId() const;
  void SetBackgroundForCurrentState();
  void SetAOForCurrentState();
  void SetHintForCurrentState();
  void SetMovieForCurrentState();
  void ClearAOWindows();

  IConvSimsHost& m_host;
  SimsQueue& m_queue;
  int m_iDebugMode = 0;
  OwningRecordList* m_pAOActions = nullptr;
  OwningRecordList* m_pAOSources = nullptr;
  OwningRecordList* m_pStates = nullptr;
  OwningRecordList* m_pTransitions = nullptr;
  OwningRecordList* m_pUtterances = nullptr;
  std::unique_ptr<StateEngine> m_piStateEngine;
  SimsAllData m_stAllStruct;
  bool m_bPaused = false;
  bool m_bInitialized = false;
  std::int32_t m_nAnswerCount = 0;
  std::uint32_t m_nScoreTotal = 0;
  int m_iBackground = 0;
  std::wstring m_strHintLine;
  std::wstring m_strHintTranslation;
  std::wstring m_strExpected;
  std::wstring m_strHint;
  std::wstring m_strMovie;
  int m_iMovieStart = 0;
  int m_iMovieDuration = 0;
  int m_iMovieX = 0;
  int m_iMovieY = 0;
  int m_iIndicator = kIndicatorNone;
  DWORD m_dwRecognitionStart = 0;
  std::unique_ptr<TTimer> m_pSpeakingTimer;
  std::map<int, std::unique_ptr<CAnimation>> m_mapAO;
  std::vector<std::unique_ptr<CAnimation>> m_spareAO;
};
