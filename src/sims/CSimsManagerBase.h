// What the two simulation managers (Basic and conversation) share: the chapter's five
// course-data lists, the state engine, the records of the current state, the command, pause and
// data-gathering operations, the preparation of a state (background, animated objects, hint,
// movie stretch) and the debug panel's step decision. Each variant supplies its queue, its
// screen's operations and its traces through the hooks below.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sims/SimsManager.h"
#include "sims/StateEngine.h"

class CAnimation;
class CSimsDebugPanel;
class InfoManager;
class OwningRecordList;
class CDATACSimUTTER;
struct SimsSROutput;
namespace plat {
class CWnd;
}

class CSimsManagerBase : public SimsManager {
 public:
  ~CSimsManagerBase() override;
  CSimsManagerBase(const CSimsManagerBase&) = delete;
  CSimsManagerBase& operator=(const CSimsManagerBase&) = delete;

  HRESULT HandleCommand(const int* command) final;
  HRESULT GetAvailableResponses(void* record) final;
  HRESULT FindSimsData(const SimsFindData* request, SimsAllData* data) final;
  HRESULT InitForState(int stateId) final;
  HRESULT DoDebug() final;

  virtual HRESULT ResetInternal() = 0;
  void PauseClients(int paused);
  static void DeleteSimsStruct(SimsAllData& data);
  static void CopySimsStruct(const SimsAllData* source, SimsAllData* destination);

  // The debug panel is wanted (also when the program's command line holds "/SimsDebug").
  bool m_bSimsDebug = false;

  SimsVariant Variant() const { return m_variant; }
  int GetDebugMode() const { return m_iDebugMode; }
  void SetDebugMode(int mode) { m_iDebugMode = mode; }
  CSimsDebugPanel* GetDebugPanel() const { return m_pDebugPanel.get(); }
  std::int32_t GetAnswerCount() const { return m_nAnswerCount; }
  const SimsAllData& GetCurrentData() const { return m_stAllStruct; }
  StateEngine* GetStateEngine() const { return m_piStateEngine.get(); }
  bool IsInitialized() const { return m_bInitialized; }
  bool IsPaused() const { return m_bPaused; }
  int GetBackgroundShown() const { return m_iBackground; }
  const std::wstring& GetMovieName() const { return m_strMovie; }
  // The animated-object windows shown, by object id.
  const std::map<int, std::unique_ptr<CAnimation>>& GetAOWindows() const { return m_mapAO; }
  // The window that owns the debug panel and receives the queue's completions.
  virtual plat::CWnd* GetSimsWindow() = 0;
  // The movie stretch of the current state is gathered again (after the panel changed it).
  virtual void SetMovieForCurrentState();
  // The animated objects of the current state are set again.
  void SetAOs();

 protected:
  explicit CSimsManagerBase(SimsVariant variant);

  // InitSimsManager's shared part after its checks: the chapter's lists from the frame's data,
  // the engine, the debug mode and panel. The engine's creation result.
  HRESULT TakeCourseData(InfoManager* info);
  int CurrentStateId() const;
  // The recogniser's record as the engine's answer, logged; a missing record or engine throws.
  SimsSRCode TakeSROutput(const SimsSROutput* output) const;
  // The engine is reset (command 0) with the variant's gender and age.
  void ResetEngine();
  // The current state's records, movie stretch and animated objects are dropped; the totals
  // return to 0.
  void ClearStateData();
  // The panel's log is emptied and it returns to step mode.
  void ResetDebugPanel();
  // Stops the running part of the manager: the engine, the records, the animated objects and
  // the debug panel.
  void ShutDownCommon();
  // The next step after the engine's verdict: the queue goes on, or the simulation ends.
  HRESULT ContinueOrEnd(HRESULT result, int nextState);
  // The engine's segment notification; a stop ends the simulation, else the queue goes on.
  HRESULT FinishSegment(int notification, int playback, std::wstring_view call, std::wstring_view stopLine);
  void EndSimulation();
  void SetBackgroundForCurrentState();
  void ClearAOWindows();
  const CDATACSimUTTER* ChooseUtterance() const;

  // The variant's parts.
  virtual void TraceEntry(std::wstring_view operation) = 0;
  // A numbered progress trace of the Basic variant.
  virtual void TracePosition(int) {}
  virtual void QueueSetPaused(int paused) = 0;
  virtual void QueueSetReady() = 0;
  // The gender and age handed to the engine, and the call's text in a wrapped failure.
  virtual int EngineGender() const { return 0; }
  virtual int EngineAge() const { return 0; }
  virtual std::wstring_view EngineStartCall() const = 0;
  virtual std::wstring_view EngineResetCall() const = 0;
  // Only records of this simulation count (-1: every record); the Basic variant takes the last
  // matching state, the conversation the first.
  virtual int SimulationId() const { return -1; }
  // A negative id names a state by its label; 0 when no state carries it.
  virtual int StateIdOfLabel(int id) const { return id; }
  virtual void ShowBackground(int id) = 0;
  virtual void SetHintForCurrentState() = 0;
  virtual POINT MovieOrigin() = 0;
  virtual void LoadAnimation(CAnimation& window, const std::wstring& name) = 0;
  virtual std::wstring AnimationName(int id) = 0;
  // After an animated object was removed.
  virtual void OnAORemoved() = 0;
  virtual void OnSimEnd() = 0;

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
  int m_iBackground = 0;
  std::wstring m_strMovie;
  int m_iMovieStart = 0;
  int m_iMovieDuration = 0;
  int m_iMovieX = 0;
  int m_iMovieY = 0;
  std::map<int, std::unique_ptr<CAnimation>> m_mapAO;
  std::vector<std::unique_ptr<CAnimation>> m_spareAO;
  std::unique_ptr<CSimsDebugPanel> m_pDebugPanel;

 private:
  const SimsVariant m_variant;
};
