// One recogniser: its active contexts, acquisition, mode, parameters and state machine, and the
// engine thread that collects each utterance, has the engine decode it and posts states, results
// and errors to the speech window.
//
// States: Boot (no acquisition, no context), Empty Idle (acquisition, no context), Mute (contexts,
// no acquisition), Idle (both), Sleep (listening), Emtpy (listening, no context), Run (speech
// heard), Processing (decoding), Recover (after an utterance). After an utterance the
// Continuous mode listens again; the others stop listening.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech/AsrCapture.h"
#include "platform/speech/AsrContext.h"
#include "platform/speech/AsrEngine.h"
#include "platform/speech/AsrResultRecord.h"
#include "platform/speech/AsrWaveStream.h"

namespace plat {

struct AsrActiveContext {
  HASR hCtx = 0;
  std::shared_ptr<const AsrContext> pContext;
};

class AsrRecognizer {
 public:
  AsrRecognizer(HASR handle, std::unique_ptr<AsrEngine> engine, std::vector<AsrWaveFormat> formats, HWND window);
  ~AsrRecognizer();
  AsrRecognizer(const AsrRecognizer&) = delete;
  AsrRecognizer& operator=(const AsrRecognizer&) = delete;

  DWORD SetMode(DWORD mode);
  DWORD GetMode() const;
  DWORD SetParameter(DWORD id, std::int32_t value);
  WORD GetState() const;
  // Makes exactly these contexts active; the engine's refusal with its reason in detail.
  DWORD Activate(std::vector<AsrActiveContext> contexts, std::string& detail);
  bool IsActive(HASR ctx) const;
  DWORD AcqOpen(const AsrWaveFormat* format, DWORD mode);
  DWORD Start(HWND window);
  DWORD WaveBuffer(const void* data, std::size_t bytes);
  DWORD Stop();
  DWORD Break();
  DWORD AcqClose();

 private:
  enum class Phase { None, Run, Processing, Recover };
  struct Item {
    enum class Kind { Audio, Stop, Break, Scripted } kind = Kind::Audio;
    std::vector<std::uint8_t> vecData;
  };

  void EngineThread();
  // Under the lock: the state from the flags; posted when it changed.
  void UpdateState(std::unique_lock<std::mutex>& lock);
  void PostState(WORD state, WORD extra);
  void BeginUtterance();
  void TakeAudio(std::unique_lock<std::mutex>& lock, const std::vector<std::uint8_t>& data);
  // Decodes the collected utterance (the lock is let go meanwhile) and posts its result.
  void FinishUtterance(std::unique_lock<std::mutex>& lock, bool stopListening);
  void DeliverScripted(std::unique_lock<std::mutex>& lock, const AsrScriptEntry& entry, bool stopListening);
  // Posts the result record of an utterance; `tag`, when given, replaces the matched phrase's tag.
  void PostResult(const AsrDecoded& decoded, bool timedOut, const std::string* tag = nullptr);
  void AfterUtterance(std::unique_lock<std::mutex>& lock, bool stopListening);
  // Runs a call on the engine thread and waits (bounded) for its result.
  DWORD RunOnEngine(std::unique_lock<std::mutex>& lock, std::function<DWORD()> call);

  const HASR m_hRec;
  std::unique_ptr<AsrEngine> m_pEngine;
  std::vector<AsrWaveFormat> m_vecFormats;

  mutable std::mutex m_mutex;
  std::condition_variable m_cvWork;
  std::condition_variable m_cvDone;
  HWND m_hWnd;
  DWORD m_nMode = kAsrModeContinuous;
  std::int32_t m_params[kAsrParameterCount] = {300, 0, 150, 75, 500, 5, 1600, 0};
  std::vector<AsrActiveContext> m_vecActive;
  bool m_bAcquisition = false;
  DWORD m_nAcqMode = kAsrAcqWaveBuffers;
  AsrWaveFormat m_format{};
  std::unique_ptr<AsrCaptureSource> m_pCapture;
  bool m_bListening = false;
  Phase m_phase = Phase::None;
  WORD m_nState = kAsrStateBoot;
  std::deque<Item> m_queue;
  std::deque<std::function<void()>> m_tasks;
  bool m_bQuit = false;

  // The utterance being collected (engine thread, under the lock).
  std::unique_ptr<AsrWaveStream> m_pStream;
  std::size_t m_nScanned = 0;
  bool m_bSpeech = false;
  unsigned m_nSilentMs = 0;
  unsigned m_nHeardMs = 0;
  std::chrono::steady_clock::time_point m_tListenStart;

  std::deque<std::unique_ptr<AsrResultRecord>> m_results;
  std::thread m_thread;
};

}  // namespace plat
