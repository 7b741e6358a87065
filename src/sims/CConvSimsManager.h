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
#include <memory>
#include <string>

#include "framework/base/TTimer.h"
#include "sims/CSimsManagerBase.h"
#include "sims/SimsQueueRecords.h"

class CAnimation;
class IConvSimsHost;
class SimsQueue;

class CConvSimsManager final : public CSimsManagerBase {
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
  HRESULT HandleSR(SimsSR* request) override;
  HRESULT HandleMedia(const SimsMedia* media) override;

  // The queue's completions, handed on by the screen.
  HRESULT HandleSROutputInternal(std::unique_ptr<SimsSROutput> output);
  HRESULT MovieSegmentDone(std::unique_ptr<SimsMovieDone> done);
  // The queue's start notifications (OnStartSR also after a resume while speaking).
  void OnStartSR();
  void OnStartMovie();
  HRESULT ResetInternal() override;
  void ShutDown();
  // Kind 0 the animated object, 2 the background of that number; empty for any other kind.
  static std::wstring GetResID(int kind, int number);
  plat::CWnd* GetSimsWindow() override;

  int GetIndicator() const { return m_iIndicator; }
  DWORD GetRecognitionStart() const { return m_dwRecognitionStart; }
  TTimer* GetSpeakingTimer() const { return m_pSpeakingTimer.get(); }
  std::uint32_t GetScoreTotal() const { return m_nScoreTotal; }
  const std::wstring& GetHintLine() const { return m_strHintLine; }
  const std::wstring& GetHintTranslation() const { return m_strHintTranslation; }
  const std::wstring& GetExpectedAnswer() const { return m_strExpected; }

 private:
  void TraceEntry(std::wstring_view operation) override;
  void QueueSetPaused(int paused) override;
  void QueueSetReady() override;
  std::wstring_view EngineStartCall() const override;
  std::wstring_view EngineResetCall() const override;
  void ShowBackground(int id) override;
  void SetHintForCurrentState() override;
  POINT MovieOrigin() override;
  void LoadAnimation(CAnimation& window, const std::wstring& name) override;
  std::wstring AnimationName(int id) override;
  void OnAORemoved() override;
  void OnSimEnd() override;
  void SetIndicator(int kind);
  void StopSpeakingTimer();
  void OnSpeakingTick(TTimer::TickInfo* info);

  IConvSimsHost& m_host;
  SimsQueue& m_queue;
  std::uint32_t m_nScoreTotal = 0;
  std::wstring m_strHintLine;
  std::wstring m_strHintTranslation;
  std::wstring m_strExpected;
  std::wstring m_strHint;
  int m_iIndicator = kIndicatorNone;
  DWORD m_dwRecognitionStart = 0;
  std::unique_ptr<TTimer> m_pSpeakingTimer;
};
