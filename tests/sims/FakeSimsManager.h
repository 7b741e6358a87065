// A manager for the engine tests: it gathers states, transitions and utterances from its own
// records, validates nothing else, and writes down every call the engine makes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "SimsTestRecords.h"
#include "sims/SimRecordFields.h"
#include "sims/SimsLog.h"
#include "sims/SimsManager.h"

// Stands in for the real manager by answering lookups from records the test puts in the public
// lists and logging requests as short texts. Fill the lists before the engine looks a state up.
// Lookups hand out raw pointers while the lists keep ownership, so the records must outlive the
// results.
class FakeSimsManager : public SimsManager {
 public:
  HRESULT InitSimsManager(const SimsInitManager*) override { return S_OK; }
  HRESULT HandleCommand(const int*) override { return S_OK; }
  HRESULT HandleSR(SimsSR* request) override {
    // A null request is logged as "listen -1" instead of being dereferenced.
    calls.push_back(L"listen " + N(request ? request->command : -1));
    return S_OK;
  }
  HRESULT HandleMedia(const SimsMedia* media) override {
    calls.push_back(L"media " + N(media ? media->command : -1));
    return S_OK;
  }
  HRESULT GetAvailableResponses(void*) override { return S_OK; }
  HRESULT FindSimsData(const SimsFindData* request, SimsAllData* data) override {
    try {
      *data = {};
      int id = request->stateId;
      // A negative id asks by label: -12 finds the state labelled "12" and continues with that
      // state's own id.
      if (id < 0)
        for (const auto& s : states)
          if (simrec::Label(*s) == N(-id)) id = simrec::StateId(*s);
      // Only the first record with the id is taken, so a duplicate is ignored.
      for (const auto& s : states)
        if (simrec::StateId(*s) == id && data->states.empty()) data->states.push_back(s.get());
      if (data->states.empty()) ThrowSims(E_INVALIDARG, L"FindSimsData: State Not Found: %d", id);
      for (const auto& t : transitions)
        if (simrec::OwnerState(*t) == id) data->transitions.push_back(t.get());
      return S_OK;
    } catch (const CSimsException& e) {
      // The not-found throw ends here as a returned result.
      return ReportSimsFailure(e);
    }
  }
  HRESULT InitForState(int stateId) override {
    calls.push_back(L"init " + N(stateId));
    return S_OK;
  }
  HRESULT DoDebug() override {
    // Counted apart, so debug passes don't disturb the expected call list.
    ++debugPasses;
    return S_OK;
  }

  // Moves the calls out.
  std::vector<std::wstring> TakeCalls() { return std::exchange(calls, {}); }

  std::vector<std::unique_ptr<CDATACSimSTATE>> states;
  std::vector<std::unique_ptr<CDATACSimTRANS>> transitions;
  std::vector<std::wstring> calls;
  int debugPasses = 0;
};
