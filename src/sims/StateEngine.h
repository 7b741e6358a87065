// The interface of the state engine that runs one simulation's state graph for its manager.
// The gender, age and playback arguments are the Basic variant's; the conversation manager
// passes 0 for them.
#pragma once

#include <memory>

#include "sims/SimsTypes.h"

class SimsManager;

class StateEngine {
 public:
  virtual ~StateEngine() = default;
  virtual HRESULT InitStateEngine(const SimsInitEngine* init, int gender, int age) = 0;
  virtual HRESULT SegmentDone(int notification, int playback) = 0;
  virtual HRESULT ProcessRec(const SimsSRCode* answer, SimsStateRes* verdict) = 0;
  virtual HRESULT GetNextState(const SimsSRCode* answer, SimsStateRes* verdict) = 0;
  virtual HRESULT ChangeState(const SimsChangeState* change) = 0;
  // Kind 0 all fields, 1 the change, states and loop counter, 2 the keys.
  virtual HRESULT GetCurrentData(int kind, SimsEngineData* data) = 0;
};

// Makes an engine bound to the manager in *out (null first); E_FAIL without a manager.
HRESULT CreateStateEngine(std::unique_ptr<StateEngine>* out, SimsManager* manager, SimsVariant variant);
