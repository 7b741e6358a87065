// What a recogniser asks of its engine, on the recogniser's engine thread: a grammar made of the
// active contexts' phrases, and the decoding of one collected utterance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/speech/AsrPhrase.h"
#include "platform/speech/AsrScript.h"
#include "platform/speech/AsrTypes.h"

namespace plat {

struct AsrUtterance {
  std::vector<std::int16_t> vecSamples16k;
  std::vector<std::uint8_t> vecData;  // the sample bytes as they arrived
  bool bSpeechHeard = false;          // the energy end-pointer found speech
};

struct AsrDecoded {
  enum class Kind { Words, NoHypothesis, NoSpeech, Error };
  Kind kind = Kind::NoHypothesis;
  std::string strWords;
  unsigned nScore = 0;  // 0 to 10,000
  DWORD nError = 0;
  double dPerFrame = 0;  // the engine's raw score per frame, for calibration
};

class AsrEngine {
 public:
  virtual ~AsrEngine() = default;
  // Makes the phrases the grammar; 0, or an error with its reason in `detail`.
  virtual DWORD SetGrammar(const std::vector<AsrPhrase>& phrases, std::string& detail) = 0;
  virtual AsrDecoded Decode(const AsrUtterance& utterance) = 0;
  // The next scripted outcome, or null when the engine has no script.
  virtual const AsrScriptEntry* NextScripted() { return nullptr; }
  virtual bool HasScript() const { return false; }
};

}  // namespace plat
