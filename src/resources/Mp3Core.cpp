/*
 * Keeps a use count and an error text in one state guarded by a mutex, and warms up the decoder by
 * sending a silent granule through its three stages. Start does this warm-up only when the count
 * rises from zero.
 */
#include "resources/Mp3Core.h"

#include <memory>
#include <mutex>

#include "resources/Mp3Hybrid.h"
#include "resources/Mp3Layer3.h"
#include "resources/Mp3Synthesis.h"

namespace mp3 {

namespace {

struct State {
  std::mutex mutex;
  int nUseCount = 0;
  std::string strError;
};

State& Shared() {
  static State state;
  return state;
}

}  // namespace

int Mp3Core::Start() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  // The count rises even when the answer is kAlreadyStarted, so two calls of Start need two calls
  // of End.
  if (s.nUseCount++ > 0) {
    s.strError = "Already started";
    return kAlreadyStarted;
  }
  s.strError.clear();
  // Runs with the mutex held, and std::mutex cannot be locked twice by one thread, so nothing
  // called from here may use SetError or LastError.
  BuildTables();
  return kOk;
}

int Mp3Core::End() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  if (s.nUseCount <= 0) {
    s.strError = "Not initialized";
    return kNotInitialized;
  }
  --s.nUseCount;
  return kOk;
}

int Mp3Core::UseCount() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  return s.nUseCount;
}

std::string Mp3Core::LastError() {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  return s.strError;
}

void Mp3Core::SetError(const char* pszText) {
  State& s = Shared();
  std::lock_guard lock(s.mutex);
  s.strError = pszText;
}

void Mp3Core::BuildTables() {
  // Decoding one silent granule touches every stage's tables.
  Mp3Layer3 layer3;
  Mp3Hybrid hybrid;
  Mp3Synthesis synthesis;
  static const std::uint8_t kZeros[64] = {};
  Mp3Header header(0xFFFB9000u);
  Mp3SideInfo side;
  side.Parse(header, kZeros, sizeof(kZeros));
  Mp3BitReader bits(kZeros, sizeof(kZeros));
  auto pLines = std::make_unique<float[][576]>(2);
  int aSubbands[2] = {};
  layer3.DecodeGranule(header, side, 0, bits, 0, 0, pLines.get(), aSubbands);
  float aSlots[18][32];
  hybrid.Process(side.aGranule[0][0], pLines[0], aSubbands[0], aSlots);
  std::int16_t aPcm[32];
  synthesis.Run(aSlots[0], aPcm, 1);
}

}  // namespace mp3
