// The Basic simulation screen's manager: it gathers each state's records of its simulation,
// plays the state's movie stretch, offers the responses (spoken or clicked) and matches what
// was heard against them, plays answer sounds, times the answer, shows prompts and the hint,
// keeps the answer count and score, and remembers every turn in its SimsStateList so that a
// run can be played back with the learner's own answers and the same decisions.
//
// The screen holds it as m_xORVSimsManager and the queue beside it; it hands WM_APP+112
// records to HandleSROutputInternal (600), SoundSegmentDone (601) and MovieSegmentDone (602)
// and the answer timer's WM_TIMER to OnTimerMsg.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sims/BasicSimsText.h"
#include "sims/IBasicSims.h"
#include "sims/CSimsManagerBase.h"
#include "sims/SimsStateList.h"

class CAnimation;

class CBasicSimsManager final : public CSimsManagerBase {
 public:
  static constexpr int kPromptNormal = 800;
  static constexpr int kPromptUnusable = 801;
  static constexpr int kPromptNoSpeech = 802;
  static constexpr int kAnswerSpoken = 900;
  static constexpr int kAnswerClicked = 901;
  static constexpr UINT_PTR kAnswerTimerId = 1;
  static constexpr UINT kAnswerTimeMs = 5000;
  static constexpr DWORD kUnusableWaitMs = 500;

  CBasicSimsManager(IBasicSimsHost& host, IBasicSimsQueue& queue, std::wstring recordingFolder = {});
  ~CBasicSimsManager() override;
  CBasicSimsManager(const CBasicSimsManager&) = delete;
  CBasicSimsManager& operator=(const CBasicSimsManager&) = delete;

  HRESULT InitSimsManager(const SimsInitManager* init) override;
  HRESULT HandleSR(SimsSR* request) override;
  HRESULT HandleMedia(const SimsMedia* media) override;

  HRESULT HandleSROutputInternal(std::unique_ptr<SimsSROutput> output);
  HRESULT SoundSegmentDone(std::unique_ptr<SimsSoundDone> done);
  HRESULT MovieSegmentDone(std::unique_ptr<SimsMovieDone> done);
  HRESULT JumpToState(const SimsSRCode& code);
  // The jump a click on offered answer i stands for: the item of the state's key list for the
  // answer's response slot as "J-n"; empty when the list has no such item.
  std::wstring ClickedAnswerKey(int index) const;
  // Plays offered answer i's sound; when it ends, the answer text with the key is taken as the
  // learner's answer (confidence 8000).
  HRESULT PlayClickedAnswer(int index, const std::wstring& key);
  // Ends the listening segment now: the engine goes on from the state (it listens again).
  HRESULT EndListening();
  void OnStartSR();
  void OnStartMovie();
  void OnStartSound();
  // The recogniser hears speech (phase 4) or has recovered (phase 2).
  void OnRecogniserState(int phase);
  // The answer timer's WM_TIMER.
  void OnTimerMsg(UINT_PTR id);
  HRESULT ResetInternal() override;
  void ShutDown();
  std::wstring GetResID(int kind, int number, std::wstring_view suffix);
  plat::CWnd* GetSimsWindow() override;

  // Written by the screen.
  int m_iSimNumber = 1;
  int m_iAnswerMode = kAnswerSpoken;
  int m_eGender = 0;
  int m_iAge = 0;
  int m_bPausePending = 0;
  int m_iPendingSounds = 0;

  SimsStateList& StateList() { return m_pSimsStateList; }
  int GetDisplayPhase() const { return m_iDisplayPhase; }
  int GetPrompt() const { return m_iPrompt; }
  // The screen clears the prompt when it resets its view or the learner turns to clicking.
  void ClearPrompt() { m_iPrompt = kPromptNormal; }
  int GetMatched() const { return m_iMatched; }
  int GetLastEvent() const { return m_iLastEvent; }
  UINT_PTR GetAnswerTimer() const { return m_nAnswerTimer; }
  std::uint32_t GetScore() const { return m_nScore; }
  const BasicResponses& GetResponses() const { return m_responses; }
  const std::wstring& GetHintText() const { return m_strHint; }
  const std::wstring& GetTranslation() const { return m_strTranslation; }
  bool HasPendingSubstitute() const { return m_pSubstitute != nullptr; }

 private:
  void TraceEntry(std::wstring_view operation) override;
  void TracePosition(int position) override;
  void QueueSetPaused(int paused) override;
  void QueueSetReady() override;
  int EngineGender() const override { return m_eGender; }
  int EngineAge() const override { return m_iAge; }
  std::wstring_view EngineStartCall() const override;
  std::wstring_view EngineResetCall() const override;
  int SimulationId() const override { return 510 + m_iSimNumber; }
  int StateIdOfLabel(int id) const override;
  void ShowBackground(int id) override;
  void SetHintForCurrentState() override;
  POINT MovieOrigin() override { return {0, 0}; }
  void LoadAnimation(CAnimation& window, const std::wstring& name) override;
  std::wstring AnimationName(int id) override { return GetResID(0, id, L""); }
  void OnAORemoved() override { m_host.InvalidateControls(); }
  void OnSimEnd() override { m_host.OnSimEnd(); }
  void SetStateButtons() { m_host.SetStateButtons(); }
  void ShowResponseLabels();
  void KillAnswerTimer();
  HRESULT PlayBackTurn();
  // The engine's verdict on the code, the totals and the next step (HandleSROutputInternal's
  // steps 5, 8 and 9); records a silent turn that moved the conversation when asked.
  HRESULT Process(SimsSRCode& code, bool recordMove);
  std::int32_t* Keys() const;

  IBasicSimsHost& m_host;
  IBasicSimsQueue& m_queue;
  SimsStateList m_pSimsStateList;
  std::uint32_t m_nScore = 0;
  bool m_bBackgroundChanged = false;
  bool m_bMovieShown = false;
  std::wstring m_strHint;
  std::wstring m_strTranslation;
  BasicResponses m_responses;
  int m_iLabelsInUse = 0;
  int m_iDisplayPhase = 0;
  int m_iPrompt = kPromptNormal;
  int m_iLastEvent = 0;
  int m_iMatched = -1;
  UINT_PTR m_nAnswerTimer = 0;
  bool m_bSpeechHeard = false;
  // The one replayed answer whose sound is playing; taken back when that sound ends.
  std::unique_ptr<SimsSROutput> m_pSubstitute;
};
