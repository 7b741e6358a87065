// The Basic screen's handling of its queue's WM_APP+112 records, for the tests that run the
// manager on the real queue: each record goes to the manager, and what each recognition heard
// is kept ("(none)" without a result).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sims/CBasicSimsManager.h"
#include "sims/SimsQueueRecords.h"

namespace basictest {

// beforeMovieDone runs while the state that asked for the movie is still the current one.
inline void HandQueueRecord(CBasicSimsManager& manager, WPARAM kind, LPARAM record, std::vector<std::wstring>& heard,
                            const std::function<void()>& beforeMovieDone = {}) {
  if (kind == kSimsRecognitionDone) {
    auto output = TakeSROutput(record);
    heard.push_back(output->result ? output->result->Result : L"(none)");
    manager.HandleSROutputInternal(std::move(output));
  }
  if (kind == kSimsSoundDone) manager.SoundSegmentDone(TakeSoundDone(record));
  if (kind == kSimsMovieDone) {
    if (beforeMovieDone) beforeMovieDone();
    manager.MovieSegmentDone(TakeMovieDone(record));
  }
}

}  // namespace basictest
