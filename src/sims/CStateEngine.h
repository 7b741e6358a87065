// The state engine: holds the current and previous state, the ten keys, the loop counter and
// the change being carried out, and chooses the next state from an answer, from key tests or
// from the end of a movie or sound. It owns no media and no data: it asks its manager.
// One class serves both managers; the variant, fixed at creation, decides the points where
// they differ (trace prefix, gender and age keys, the repeat flag, playback, reading the
// action string).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sims/StateEngine.h"

class CStateEngine final : public StateEngine {
 public:
  CStateEngine(SimsManager* manager, SimsVariant variant);

  HRESULT InitStateEngine(const SimsInitEngine* init, int gender, int age) override;
  HRESULT SegmentDone(int notification, int playback) override;
  HRESULT ProcessRec(const SimsSRCode* answer, SimsStateRes* verdict) override;
  HRESULT GetNextState(const SimsSRCode* answer, SimsStateRes* verdict) override;
  HRESULT ChangeState(const SimsChangeState* change) override;
  HRESULT GetCurrentData(int kind, SimsEngineData* data) override;

  // A change loop that has not reached a state that waits for media or an answer after this
  // many passes fails. A change started from inside another (a media request that completes at
  // once, such as a stretch of length 0) counts its passes with the change that started it.
  static constexpr int kMaxPasses = 1000;

 private:
  void TraceEntry(std::wstring_view name) const;
  HRESULT ExecuteCurrentState(const SimsAllData& data, std::int32_t& target, bool repeat);
  HRESULT ProcessUtterance(const SimsSRCode& answer, SimsStateRes& verdict);
  HRESULT ProcessCommand(const SimsSRCode& answer, SimsStateRes& verdict);
  // Reads the target state and applies the key settings of an action string.
  std::int32_t ReadAction(std::wstring_view action);
  void ApplyKeySettings(std::wstring text);
  int CheckKeys(const CDATACSimTRANS& transition);
  void SetKeysForCurrentState();
  void LogKeys() const;
  HRESULT Listen();
  bool Basic() const { return m_eVariant == SimsVariant::Basic; }

  std::array<std::int32_t, 10> m_iKeys{};
  std::int32_t m_iLoopCounter = 0;
  // The passes of the outermost change in progress and how deeply changes are nested in it.
  int m_iPasses = 0;
  int m_iChangeDepth = 0;
  const CDATACSimSTATE* m_pPrevState = nullptr;
  const CDATACSimSTATE* m_pCurrentState = nullptr;
  SimsManager* m_piSimsManager;
  SimsChangeState m_stChangeState;
  SimsVariant m_eVariant;
};
