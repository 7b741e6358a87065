/*
 * Runs a recogniser with a thread of its own. Callers and the capture callback queue audio and
 * requests; the engine thread cuts the audio into utterances, has them decoded, matches the words
 * with the active contexts and posts the outcome to the window. Calls come in the order AcqOpen,
 * Start, audio, Stop, AcqClose. m_mutex guards the shared state, and the engine thread lets it go
 * only while it waits or decodes. SetGrammar and Decode both run on that thread, so they cannot
 * overlap.
 */
#include "platform/speech/AsrRecognizer.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/speech/AsrPhraseMatch.h"
#include "platform/window/MessageApi.h"

namespace plat {

namespace {

// A 10 ms frame whose RMS is above this (16-bit scale) holds speech.
constexpr double kSpeechRms = 500.0;
// The window gets a bare pointer to a result, which stays valid until this many newer results have
// been made.
constexpr std::size_t kKeptResults = 32;
constexpr auto kEngineCallLimit = std::chrono::seconds(10);

LPARAM MakeLong(WORD low, WORD high) { return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16)); }

}  // namespace

AsrRecognizer::AsrRecognizer(HASR handle, std::unique_ptr<AsrEngine> engine, std::vector<AsrWaveFormat> formats,
                             HWND window)
    : m_hRec(handle), m_pEngine(std::move(engine)), m_vecFormats(std::move(formats)), m_hWnd(window) {
  // Started in the body, when all members are constructed, because the thread uses them at once.
  m_thread = std::thread([this] { EngineThread(); });
}

AsrRecognizer::~AsrRecognizer() {
  std::unique_ptr<AsrCaptureSource> capture;
  {
    const std::lock_guard lock(m_mutex);
    m_bQuit = true;
    // The source is taken out under the lock but stopped after it is released: its callback locks
    // m_mutex too and could otherwise hold up a Stop that waits for it.
    capture = std::move(m_pCapture);
  }
  m_cvWork.notify_all();
  if (capture) capture->Stop();
  // The thread uses the members until it ends, so it must be joined before they are destroyed.
  m_thread.join();
}

DWORD AsrRecognizer::SetMode(DWORD mode) {
  if (mode > kAsrModeTraining) return kAsrErrBadArgument;
  const std::lock_guard lock(m_mutex);
  // The mode is read when an utterance ends, so a change also applies to the one under way.
  m_nMode = mode;
  return kAsrOk;
}

DWORD AsrRecognizer::GetMode() const {
  const std::lock_guard lock(m_mutex);
  return m_nMode;
}

DWORD AsrRecognizer::SetParameter(DWORD id, std::int32_t value) {
  if (id >= kAsrParameterCount) return kAsrErrBadArgument;
  const std::lock_guard lock(m_mutex);
  // Values are stored as given; the code that uses them applies the lower limits.
  m_params[id] = value;
  return kAsrOk;
}

WORD AsrRecognizer::GetState() const {
  const std::lock_guard lock(m_mutex);
  return m_nState;
}

bool AsrRecognizer::IsActive(HASR ctx) const {
  const std::lock_guard lock(m_mutex);
  for (const auto& active : m_vecActive)
    if (active.hCtx == ctx) return true;
  return false;
}

// Queues the call for the engine thread and waits for its result; the wait releases the caller's
// lock so that the thread can take it. It must not be called on the engine thread, which would
// then wait for itself.
DWORD AsrRecognizer::RunOnEngine(std::unique_lock<std::mutex>& lock, std::function<DWORD()> call) {
  // Shared with the task, so that a task that runs after the caller has given up still has
  // somewhere to write.
  auto result = std::make_shared<std::optional<DWORD>>();
  m_tasks.push_back([this, result, call = std::move(call)] {
    *result = call();
    m_cvDone.notify_all();
  });
  m_cvWork.notify_all();
  if (!m_cvDone.wait_for(lock, kEngineCallLimit, [&] { return result->has_value(); })) return kAsrErrEngine;
  return **result;
}

DWORD AsrRecognizer::Activate(std::vector<AsrActiveContext> contexts, std::string& detail) {
  std::vector<AsrPhrase> phrases;
  for (const auto& active : contexts)
    phrases.insert(phrases.end(), active.pContext->vecPhrases.begin(), active.pContext->vecPhrases.end());
  std::unique_lock lock(m_mutex);
  // The task owns the phrases and shares the reason, so it needs nothing of this call's locals if
  // it runs late.
  auto reason = std::make_shared<std::string>();
  AsrEngine* engine = m_pEngine.get();
  const DWORD result = RunOnEngine(lock, [engine, phrases = std::move(phrases), reason] {
    return engine->SetGrammar(phrases, *reason);
  });
  if (result != kAsrOk) {
    // Running out of time and an engine's own failure share one code; an empty reason tells them
    // apart.
    detail = result == kAsrErrEngine && reason->empty() ? "the engine did not answer" : *reason;
    return result;
  }
  // Replaced only once the engine has taken the grammar, so a failure leaves the former contexts
  // active.
  m_vecActive = std::move(contexts);
  UpdateState(lock);
  return kAsrOk;
}

DWORD AsrRecognizer::AcqOpen(const AsrWaveFormat* format, DWORD mode) {
  if (mode > kAsrAcqOwnMicrophone) return kAsrErrBadArgument;
  // Used when the caller gives no format and the database lists none: 16,000 samples of 2 bytes
  // make 32,000 bytes a second.
  AsrWaveFormat chosen{kWaveFormatPcm, 1, 16000, 32000, 2};
  if (format) {
    chosen = *format;
  } else if (!m_vecFormats.empty()) {
    chosen = m_vecFormats.front();
  }
  // The block size must mean 8 or 16 bits a sample: stereo may have 2 or 4 bytes a block, but not
  // 3.
  if (chosen.wFormatTag != kWaveFormatPcm || chosen.nChannels == 0 || chosen.nChannels > 2 ||
      chosen.nSamplesPerSec < 4000 || chosen.nSamplesPerSec > 96000 ||
      (chosen.nBlockAlign != chosen.nChannels && chosen.nBlockAlign != 2 * chosen.nChannels))
    return kAsrErrBadFormat;
  std::unique_ptr<AsrCaptureSource> capture;
  {
    const std::lock_guard lock(m_mutex);
    if (m_bAcquisition) return kAsrErrBadState;
  }
  // A scripted engine needs no sound, so no device is opened for it.
  if (mode == kAsrAcqOwnMicrophone && !m_pEngine->HasScript()) {
    capture = AsrMakeCaptureSource();
    if (!capture) return kAsrErrNoDevice;
    // Start is called without the lock, which the callback takes itself. The callback copies the
    // data into the queue and drops what arrives while nobody is listening.
    const bool started = capture->Start(chosen, [this](const void* data, std::size_t bytes) {
      const auto* p = static_cast<const std::uint8_t*>(data);
      {
        const std::lock_guard lock(m_mutex);
        if (!m_bListening || m_bQuit) return;
        m_queue.push_back(Item{Item::Kind::Audio, std::vector<std::uint8_t>(p, p + bytes)});
      }
      m_cvWork.notify_all();
    });
    if (!started) return kAsrErrNoDevice;
  }
  std::unique_lock lock(m_mutex);
  m_bAcquisition = true;
  m_nAcqMode = mode;
  m_format = chosen;
  m_pCapture = std::move(capture);
  UpdateState(lock);
  return kAsrOk;
}

DWORD AsrRecognizer::Start(HWND window) {
  std::unique_lock lock(m_mutex);
  if (!m_bAcquisition) return kAsrErrNoAcquisition;
  if (window) m_hWnd = window;
  // A second Start may change the window but leaves the utterance under way alone.
  if (m_bListening) return kAsrOk;
  m_bListening = true;
  BeginUtterance();
  UpdateState(lock);
  // No audio will come in this case, so one queued item makes the engine thread deliver the next
  // scripted outcome.
  if (m_nAcqMode == kAsrAcqOwnMicrophone && m_pEngine->HasScript()) {
    m_queue.push_back(Item{Item::Kind::Scripted, {}});
    m_cvWork.notify_all();
  }
  return kAsrOk;
}

DWORD AsrRecognizer::WaveBuffer(const void* data, std::size_t bytes) {
  {
    const std::lock_guard lock(m_mutex);
    if (!m_bAcquisition) return kAsrErrNoAcquisition;
    if (m_nAcqMode == kAsrAcqOwnMicrophone || !m_bListening) return kAsrErrBadState;
    // Checked before the pointer, so an empty buffer is accepted even when data is null.
    if (bytes == 0) return kAsrOk;
    if (!data) return kAsrErrBadArgument;
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_queue.push_back(Item{Item::Kind::Audio, std::vector<std::uint8_t>(p, p + bytes)});
  }
  m_cvWork.notify_all();
  return kAsrOk;
}

// Goes to the end of the queue, so audio handed over earlier is handled first; the call returns
// before any result is there.
DWORD AsrRecognizer::Stop() {
  {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(Item{Item::Kind::Stop, {}});
  }
  m_cvWork.notify_all();
  return kAsrOk;
}

DWORD AsrRecognizer::Break() {
  {
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(Item{Item::Kind::Break, {}});
  }
  m_cvWork.notify_all();
  return kAsrOk;
}

DWORD AsrRecognizer::AcqClose() {
  std::unique_ptr<AsrCaptureSource> capture;
  {
    std::unique_lock lock(m_mutex);
    if (!m_bAcquisition) return kAsrErrNoAcquisition;
    m_bAcquisition = false;
    m_bListening = false;
    m_phase = Phase::None;
    m_pStream.reset();
    // Audio and requests not yet handled are dropped with the acquisition.
    m_queue.clear();
    capture = std::move(m_pCapture);
    UpdateState(lock);
  }
  if (capture) capture->Stop();
  return kAsrOk;
}

void AsrRecognizer::PostState(WORD state, WORD extra) {
  if (m_hWnd) PostMessageW(m_hWnd, ASRM_STATE, 0, MakeLong(state, extra));
}

// Derives the state from the listening flag, the phase, the acquisition and the active contexts,
// and posts it only when it differs from the last one. The lock parameter is not used; m_mutex
// must be held by the caller.
void AsrRecognizer::UpdateState(std::unique_lock<std::mutex>&) {
  WORD state = kAsrStateBoot;
  const bool contexts = !m_vecActive.empty();
  if (m_bListening) {
    switch (m_phase) {
      case Phase::Run: state = kAsrStateRun; break;
      case Phase::Processing: state = kAsrStateProcessing; break;
      case Phase::Recover: state = kAsrStateRecover; break;
      case Phase::None: state = contexts ? kAsrStateSleep : kAsrStateEmtpy; break;
    }
  } else if (m_bAcquisition) {
    state = contexts ? kAsrStateIdle : kAsrStateEmptyIdle;
  } else {
    state = contexts ? kAsrStateMute : kAsrStateBoot;
  }
  if (state == m_nState) return;
  m_nState = state;
  PostState(state, 0);
}

// Resets all per-utterance counters together with the stream; the byte position m_nScanned is only
// meaningful for the stream made here.
void AsrRecognizer::BeginUtterance() {
  m_pStream = std::make_unique<AsrWaveStream>(m_format);
  m_nScanned = 0;
  m_bSpeech = false;
  m_nSilentMs = 0;
  m_nHeardMs = 0;
  m_phase = Phase::None;
  m_tListenStart = std::chrono::steady_clock::now();
}

void AsrRecognizer::TakeAudio(std::unique_lock<std::mutex>& lock, const std::vector<std::uint8_t>& data) {
  if (!m_pStream) BeginUtterance();
  const DWORD error = m_pStream->Add(data.data(), data.size());
  if (error != kAsrOk) {
    if (m_hWnd) PostMessageW(m_hWnd, ASRM_ERROR, m_hRec, MakeLong(0, static_cast<WORD>(error)));
    AfterUtterance(lock, true);
    return;
  }
  const AsrWaveFormat& format = m_pStream->Format();
  const std::size_t sampleBytes = m_pStream->BitsPerSample() / 8;
  // A frame is about 10 ms: 16,000 Hz gives 160 samples, or 320 bytes in 16-bit mono, and 11,025
  // Hz gives 110.
  const std::size_t frameSamples = std::max<std::size_t>(format.nSamplesPerSec / 100, 1);
  const std::size_t frameBytes = frameSamples * std::max<WORD>(format.nBlockAlign, 1);
  const auto& bytes = m_pStream->Data();
  // The reaction time is in milliseconds and the time-out in seconds; the lower limits keep both
  // from ending an utterance at once.
  const std::int32_t reaction = std::max(m_params[kAsrParamReaction], 10);
  const std::int32_t timeOutMs = std::max(m_params[kAsrParamTimeOut], 1) * 1000;
  // Audio that brought its own header is not cut at a pause; it runs until the stream says that it
  // has ended.
  const bool endPointing = m_nAcqMode == kAsrAcqOwnMicrophone || !m_pStream->HasHeader();
  // Only whole frames are measured. With 320-byte frames, 500 bytes give one frame, and the other
  // 180 wait for the next buffer.
  while (m_nScanned + frameBytes <= bytes.size()) {
    double sum = 0;
    for (std::size_t i = 0; i < frameSamples; ++i) {
      const std::uint8_t* p = bytes.data() + m_nScanned + i * format.nBlockAlign;
      // Measures the first channel only. 8-bit samples are centred on 128 and scaled to 16 bits so
      // that one threshold serves both: 130 becomes 512.
      const double sample = sampleBytes == 1 ? (static_cast<int>(p[0]) - 128) * 256.0
                                             : static_cast<std::int16_t>(p[0] | (p[1] << 8));
      sum += sample * sample;
    }
    m_nScanned += frameBytes;
    m_nHeardMs += 10;
    if (std::sqrt(sum / static_cast<double>(frameSamples)) > kSpeechRms) {
      m_nSilentMs = 0;
      if (!m_bSpeech) {
        m_bSpeech = true;
        m_phase = Phase::Run;
        UpdateState(lock);
      }
    } else {
      m_nSilentMs += 10;
    }
    // One loud frame sets the silence back to 0, so a reaction of 500 needs 50 quiet frames in a
    // row.
    if (m_bSpeech && endPointing && static_cast<std::int32_t>(m_nSilentMs) >= reaction) {
      FinishUtterance(lock, false);
      // FinishUtterance discards the stream that format and bytes refer to, so the loop must not
      // go on.
      return;
    }
    if (!m_bSpeech && static_cast<std::int32_t>(m_nHeardMs) >= timeOutMs) {
      FinishUtterance(lock, false);
      return;
    }
  }
  if (m_pStream->Ended()) FinishUtterance(lock, false);
}

// Called with the lock held and returns with it held, but releases it while decoding, so callers
// must not rely on state they read before.
void AsrRecognizer::FinishUtterance(std::unique_lock<std::mutex>& lock, bool stopListening) {
  if (m_pEngine->HasScript()) {
    const AsrScriptEntry* entry = m_pEngine->NextScripted();
    m_pStream.reset();
    DeliverScripted(lock, *entry, stopListening);
    return;
  }
  if (!m_pStream || m_pStream->Empty()) {
    AfterUtterance(lock, stopListening);
    return;
  }
  // The audio is copied out and the stream dropped before the lock is released, because AcqClose
  // or Start may change the members during decoding.
  AsrUtterance utterance;
  utterance.vecData = m_pStream->Data();
  utterance.vecSamples16k = m_pStream->Samples16k();
  utterance.bSpeechHeard = m_bSpeech;
  m_pStream.reset();
  m_phase = Phase::Processing;
  UpdateState(lock);
  lock.unlock();
  const AsrDecoded decoded = m_pEngine->Decode(utterance);
  lock.lock();
  if (decoded.kind == AsrDecoded::Kind::Error) {
    if (m_hWnd) PostMessageW(m_hWnd, ASRM_ERROR, m_hRec, MakeLong(0, static_cast<WORD>(decoded.nError)));
  } else {
    PostResult(decoded, decoded.kind == AsrDecoded::Kind::NoSpeech);
  }
  AfterUtterance(lock, stopListening);
}

void AsrRecognizer::DeliverScripted(std::unique_lock<std::mutex>& lock, const AsrScriptEntry& entry,
                                    bool stopListening) {
  using Kind = AsrScriptEntry::Kind;
  // State and error entries are posted as they are, without a result. Unless a stop was asked for,
  // listening goes on, and TakeAudio makes a new stream when more audio comes.
  if (entry.kind == Kind::State) {
    PostState(static_cast<WORD>(entry.nValue), 0);
    if (stopListening) AfterUtterance(lock, true);
    return;
  }
  if (entry.kind == Kind::Error) {
    if (m_hWnd) PostMessageW(m_hWnd, ASRM_ERROR, m_hRec, MakeLong(0, static_cast<WORD>(entry.nValue)));
    if (stopListening) AfterUtterance(lock, true);
    return;
  }
  // Both phases are passed through so that the window sees the same states as for a decoded
  // utterance.
  m_phase = Phase::Run;
  UpdateState(lock);
  m_phase = Phase::Processing;
  UpdateState(lock);
  AsrDecoded decoded;
  if (entry.kind == Kind::Result) {
    decoded.kind = AsrDecoded::Kind::Words;
    decoded.strWords = entry.strWords;
    decoded.nScore = entry.nScore;
  } else {
    decoded.kind = entry.kind == Kind::TimeOut ? AsrDecoded::Kind::NoSpeech : AsrDecoded::Kind::NoHypothesis;
  }
  // The script's own tag replaces the grammar's. The record is complete before it is posted: the
  // window reads it on its own thread.
  const bool ownTag = entry.kind == Kind::Result && entry.bHasTag;
  PostResult(decoded, entry.kind == Kind::TimeOut, ownTag ? &entry.strTag : nullptr);
  AfterUtterance(lock, stopListening);
}

// Needs the lock, as it reads the active contexts. A time-out gives empty words; words that match
// no phrase, or score too low, give "###" with the first context's reject tag.
void AsrRecognizer::PostResult(const AsrDecoded& decoded, bool timedOut, const std::string* tag) {
  auto record = std::make_unique<AsrResultRecord>();
  const DWORD first = m_vecActive.empty() ? 0 : m_vecActive.front().hCtx;
  const std::string rejectTag = m_vecActive.empty() ? "0" : m_vecActive.front().pContext->strRejectTag;
  if (timedOut) {
    record->SetSingle(first, "", "", 0);
  } else {
    const std::string words = AsrCanonicalWords(decoded.strWords);
    const AsrPhrase* match = nullptr;
    DWORD context = 0;
    if (decoded.kind == AsrDecoded::Kind::Words) {
      // The first match in activation order wins when two contexts hold the same phrase.
      for (const auto& active : m_vecActive) {
        for (const AsrPhrase& phrase : active.pContext->vecPhrases) {
          if (AsrCanonicalWords(phrase.strWords) == words) {
            match = &phrase;
            context = active.hCtx;
            break;
          }
        }
        if (match) break;
      }
    }
    // The parameter is a tenth of the score scale: 300 asks for a score of 3,000. A negative value
    // counts as 0, which lets every match through.
    const auto rejection = static_cast<unsigned>(std::max(m_params[kAsrParamRejection], 0)) * 10u;
    const WORD score = static_cast<WORD>(std::min(decoded.nScore, 10000u));
    if (match && decoded.nScore >= rejection) {
      record->SetSingle(context, match->strWords, tag ? *tag : match->strTag, score);
    } else {
      record->SetSingle(first, "###", rejectTag, score);
    }
  }
  m_results.push_back(std::move(record));
  if (m_results.size() > kKeptResults) m_results.pop_front();
  // The record is held by pointer, so its address stays the same while the list around it changes.
  if (m_hWnd) PostMessageW(m_hWnd, ASRM_NOTIFY, 0, reinterpret_cast<LPARAM>(&m_results.back()->nbest));
}

void AsrRecognizer::AfterUtterance(std::unique_lock<std::mutex>& lock, bool stopListening) {
  m_pStream.reset();
  // AcqClose may have ended listening during decoding; then there is no recovery to show and no
  // new utterance to begin.
  if (m_bListening) {
    m_phase = Phase::Recover;
    UpdateState(lock);
  }
  m_phase = Phase::None;
  // In every mode but the continuous one, listening ends after one utterance and needs a new
  // Start.
  if (stopListening || m_nMode != kAsrModeContinuous) {
    m_bListening = false;
  } else if (m_bListening) {
    BeginUtterance();
  }
  UpdateState(lock);
}

void AsrRecognizer::EngineThread() {
  std::unique_lock lock(m_mutex);
  while (!m_bQuit) {
    // Tasks go before queued audio, since a caller is blocked in RunOnEngine waiting for them.
    if (!m_tasks.empty()) {
      auto task = std::move(m_tasks.front());
      m_tasks.pop_front();
      task();
      continue;
    }
    if (!m_queue.empty()) {
      Item item = std::move(m_queue.front());
      m_queue.pop_front();
      switch (item.kind) {
        case Item::Kind::Audio:
          if (m_bListening) TakeAudio(lock, item.vecData);
          break;
        case Item::Kind::Stop:
        case Item::Kind::Break:
          if (m_bListening) {
            // Audio collected so far is still decoded; with none, listening just ends without a
            // result.
            if (m_pStream && !m_pStream->Empty()) {
              FinishUtterance(lock, true);
            } else {
              AfterUtterance(lock, true);
            }
          }
          break;
        case Item::Kind::Scripted:
          if (m_bListening && m_pEngine->HasScript()) FinishUtterance(lock, false);
          break;
      }
      continue;
    }
    // TakeAudio counts the time-out in audio received, which never advances if the device delivers
    // nothing, so the clock is checked here as well.
    if (m_bListening && m_nAcqMode == kAsrAcqOwnMicrophone && m_pCapture && !m_bSpeech) {
      const auto limit = std::chrono::seconds(std::max(m_params[kAsrParamTimeOut], 1));
      if (std::chrono::steady_clock::now() - m_tListenStart >= limit) {
        // Nothing arrived in time: a time-out.
        AsrDecoded nothing;
        nothing.kind = AsrDecoded::Kind::NoSpeech;
        PostResult(nothing, true);
        AfterUtterance(lock, false);
        continue;
      }
      // Nothing signals the passing of the limit, so the thread wakes every 50 ms to look at the
      // clock.
      m_cvWork.wait_for(lock, std::chrono::milliseconds(50));
    } else {
      m_cvWork.wait(lock);
    }
  }
}

}  // namespace plat
