// The interface through which the state engine reaches the manager of a simulation screen.
// Every operation returns a code: negative a failure (already logged by the operation).
#pragma once

#include "sims/SimsTypes.h"

class SimsManager {
 public:
  virtual ~SimsManager() = default;
  virtual HRESULT InitSimsManager(const SimsInitManager* init) = 0;
  // 0 restart, 1 start, 2 reset, 3 pause, 4 resume.
  virtual HRESULT HandleCommand(const int* command) = 0;
  virtual HRESULT HandleSR(SimsSR* request) = 0;
  virtual HRESULT HandleMedia(const SimsMedia* media) = 0;
  virtual HRESULT GetAvailableResponses(void* record) = 0;
  virtual HRESULT FindSimsData(const SimsFindData* request, SimsAllData* data) = 0;
  virtual HRESULT InitForState(int stateId) = 0;
  // Called before every pass of the state-change loop: 0 or SIMS_S_CONTINUE.
  virtual HRESULT DoDebug() = 0;
};
