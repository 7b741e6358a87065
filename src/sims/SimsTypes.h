// The result codes, records and exception that cross the simulation engine's two interfaces
// (SimsManager and StateEngine).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WinTypes.h"

class CDATACSimSTATE;
class CDATACSimTRANS;
class CDATACSimUTTER;
class CDATACSimAOSRC;
class CDATACSimAOACT;

inline constexpr HRESULT SIMS_S_STOP = 0x40201;
inline constexpr HRESULT SIMS_S_CONTINUE = 0x40202;
inline constexpr HRESULT SIMS_S_LOOP = 0x40203;
inline constexpr HRESULT SIMS_S_REPEAT = 0x40204;
inline constexpr HRESULT SIMS_E_STATE = static_cast<HRESULT>(0x80040201u);
inline constexpr HRESULT SIMS_E_APP = static_cast<HRESULT>(0x80040202u);
inline constexpr HRESULT SIMS_E_NOTINIT = static_cast<HRESULT>(0x80040203u);
inline constexpr HRESULT SIMS_E_COMMAND = static_cast<HRESULT>(0x80040204u);
inline constexpr HRESULT SIMS_E_PAUSED = static_cast<HRESULT>(0x80040207u);

// Which manager the engine serves; fixed when the engine is made.
enum class SimsVariant { Basic, Conversation };

// The only exception of the engine: thrown and caught inside one interface operation.
class CSimsException {
 public:
  CSimsException(std::wstring message, HRESULT code) : m_strMessage(std::move(message)), m_hrCode(code) {}
  const std::wstring& Message() const { return m_strMessage; }
  HRESULT Code() const { return m_hrCode; }

 private:
  std::wstring m_strMessage;
  HRESULT m_hrCode;
};

inline constexpr std::size_t kSimsTextMax = 255;

// One answer for the engine: code 0 an utterance result, 1 a command to repeat the state.
struct SimsSRCode {
  std::int32_t code = 0;
  std::uint16_t score = 0;
  wchar_t Result[256] = {};
  wchar_t Action[257] = {};

  // Copies at most 255 characters of the text into the buffer.
  static void SetText(wchar_t (&buffer)[256], std::wstring_view text);
  static void SetText(wchar_t (&buffer)[257], std::wstring_view text);
};

// The engine's verdict on an answer; score -1 when the answer is not counted.
struct SimsStateRes {
  std::int32_t nextState = 0;
  std::int32_t score = 0;
};

inline constexpr std::int32_t SIMCS_REPEATSTATE = 1;
inline constexpr std::int32_t SIMCS_NEWSTATE = 2;
inline constexpr std::int32_t SIMCS_LOOPSTATE = 3;
inline constexpr std::int32_t SIMCS_RETURNSTATE = 4;

struct SimsChangeState {
  std::int32_t m_nState = 0;
  std::int32_t m_eCommand = 0;
};

struct SimsInitEngine {
  std::int32_t command = 0;  // 0 reset only, 1 reset and start at state 1
};

struct SimsFindData {
  std::int32_t type = 0;  // 0 copy current, 1 gather one state, 2 to 5 nothing
  std::int32_t stateId = 0;
  const wchar_t* context = L"";
};

// The records gathered for one state; the pointed-to records belong to the course-data lists.
struct SimsAllData {
  std::vector<const CDATACSimAOSRC*> aoSources;
  std::vector<const CDATACSimUTTER*> utterances;
  std::vector<const CDATACSimSTATE*> states;
  std::vector<const CDATACSimTRANS*> transitions;
  std::vector<const CDATACSimAOACT*> aoActions;

  const CDATACSimSTATE* State() const { return states.empty() ? nullptr : states.front(); }
};

struct SimsMedia {
  std::int32_t command = 0;  // 0 play the state's movie segment, 2 play back, 1 and 3 nothing
  std::int32_t value = 0;
};

struct SimsSR {
  std::int32_t command = 1;  // 1 listen; conversation also 0 (hint request)
  std::int32_t value = 0;
  const wchar_t* text = L"";
};

struct SimsEngineData {
  SimsChangeState* changeState = nullptr;
  const CDATACSimSTATE* currentState = nullptr;
  const CDATACSimSTATE* previousState = nullptr;
  std::int32_t* keys = nullptr;
  std::intptr_t keyCount = 0;
  std::int32_t* loopCounter = nullptr;
};

struct SimsInitManager {
  std::int32_t values[3] = {};
};

inline constexpr int SIMNTF_MOVIEFINISHED = 0;
inline constexpr int SIMNTF_SOUNDFINISHED = 1;
