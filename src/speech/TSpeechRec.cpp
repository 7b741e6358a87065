/*
 * Drives a recogniser client through one round of speaking: RecordHook switches the microphone on
 * in a pass tied to m_strRecordFile, StopHook ends it and can feed that file to the recogniser
 * again, and PlayHook replays it. Results come back through ClientResultCB, which has
 * MatchAndScore compare them with the accepted phrases and hands the score to SetGaugePercentage.
 * What is accepted is either the single m_strExpected or the list m_arrPhrases; filling one
 * empties the other. OpenRecognizer creates the client, and without it nothing is recorded.
 */
#include "speech/TSpeechRec.h"

#include <algorithm>
#include <fstream>

#include "data/NormalizePhrase.h"
#include "framework/windows/TFrameWindow.h"
#include "framework/base/TMemberCallback.h"
#include "framework/base/Trace.h"
#include "framework/base/WinApp.h"
#include "platform/core/PathMap.h"
#include "platform/core/StringOps.h"
#include "platform/core/Text.h"
#include "platform/window/MessageApi.h"
#include "platform/window/WindowApi.h"
#include "resources/SoundEvent.h"
#include "resources/TResourceSound.h"
#include "resources/TSound.h"
#include "resources/TStreamFile.h"
#include "speech/CKVSpeechServer.h"
#include "speech/SRWindow.h"

namespace {

constexpr int kLivePassAttempts = 100;

std::wstring Normalized(std::wstring text) {
  NormalizePhrase(text);
  return text;
}

bool SameText(const std::wstring& a, const std::wstring& b) { return plat::CompareNoCase(a, b) == 0; }

}  // namespace

TSpeechRec::TSpeechRec(const std::wstring& context)
    : m_strRecordFile(UserDataFolder() + L"UsrVoice.wav"),
      m_pMainFrame(dynamic_cast<TFrameWindow*>(GetMainFrame())) {
  if (!context.empty()) OpenRecognizer(context, 0);
}

// The client holds this object's address for its callbacks, so it goes before the members they
// use.
TSpeechRec::~TSpeechRec() {
  if (m_pClient) m_pClient->CloseContext(0);
  m_pClient.reset();
  ReleasePlayback();
  m_arrPhrases.clear();
}

int TSpeechRec::OpenRecognizer(const std::wstring& context, int temporary) {
  if (TWinApp* app = GetApp()) app->GetSpeechServer();
  if (m_bRecording) StopRecording(0);
  // The old client goes before the new one is built; the assignment alone would keep both alive
  // for a moment.
  m_pClient.reset();
  m_pClient = std::make_unique<CKVSpeechClient>(1, &TSpeechRec::ClientResultCB, &TSpeechRec::ClientStateCB, this);
  m_pClient->CloseContext(0);
  const int result = temporary ? m_pClient->OpenTempContext(context) : m_pClient->OpenContext(context, 0);
  // Code 6 alone counts as no open context; AddWord then answers 5 without asking the client.
  if (result == 6) {
    m_bContextOpen = 0;
  } else {
    m_bContextOpen = 1;
    m_pClient->SetActivate(1, 0);
    m_pClient->Launch();
  }
  return result;
}

int TSpeechRec::AddWord(const std::wstring& word) {
  if (!m_pClient || !m_bContextOpen) return 5;
  return m_pClient->AddWord(L"Word", word);
}

// An empty phrase changes nothing, not even m_strExpected.
void TSpeechRec::AddPhrase(const std::wstring& phrase) {
  if (phrase.empty()) return;
  m_arrPhrases.push_back(phrase);
  m_strExpected.clear();
}

void TSpeechRec::SetPhrase(const std::wstring& phrase) {
  m_strExpected = phrase;
  m_arrPhrases.clear();
}

void TSpeechRec::ClearPhrases() {
  m_strExpected.clear();
  m_arrPhrases.clear();
}

void TSpeechRec::Activate() {
  if (!m_pClient) return;
  m_pClient->ResumeMic();
  m_pClient->SetActivate(1, 1);
  ResetProgress();
}

void TSpeechRec::Deactivate() {
  if (!m_pClient) return;
  if (m_bRecording) StopRecording(0);
  m_pClient->PauseMic();
  m_pClient->SetActivate(0, 1);
  m_bRecorded = 0;
}

void TSpeechRec::SetText(const std::wstring& soundName) {
  m_strNativeSound = soundName;
  SetPlayEnabled(0);
}

void TSpeechRec::RegisterClient() {
  if (m_pClient) m_pClient->Register();
}

void TSpeechRec::UnregisterClient() {
  if (m_pClient) m_pClient->Unregister();
}

// Lifts the score before it is shown: 20 gives 30, 29 gives 39, 30 gives 45, and from 85 on the
// gauge is full.
int TSpeechRec::GaugePercentage(int score) {
  if (score <= 0) return 0;
  if (score < 30) return score + 10;
  return std::min(score + 15, 100);
}

void TSpeechRec::SetGaugePercentage(int score, const std::wstring& text) {
  m_nGaugePercentage = GaugePercentage(score);
  SetGaugeValue(m_nGaugePercentage);
  Trace(L"TSpeechRec::SetGaugePercentage SendMessage(MSG_RECOBJ_SCORE)\n");
  // SendMessage returns once the parent has handled the text, so the pointer is good only during
  // the call; a parent that keeps the text has to copy it.
  const std::wstring copy = text;
  if (const HWND parent = plat::GetParent(m_hWnd))
    plat::SendMessageW(parent, MSG_RECOBJ_SCORE, static_cast<WPARAM>(m_nGaugePercentage),
                       reinterpret_cast<LPARAM>(copy.c_str()));
}

// Leaves the phrase and the model sound in files, then plays the model sound or, with m_nOption
// set, tells the parent once instead. After that the microphone is tried up to 100 times.
int TSpeechRec::RecordHook() {
  if (!m_pClient) return 0;
  // The phrase the learner is to say, and the model sound, for outside tools.
  std::wstring phrase = m_strExpected.empty() && !m_arrPhrases.empty() ? m_arrPhrases.front() : m_strExpected;
  NormalizePhrase(phrase);
  {
    const std::vector<std::uint8_t> bytes = plat::ToUtf16LE(phrase);
    std::ofstream out(plat::ToHostPath(UserDataFolder() + L"current.txt"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  if (!m_strNativeSound.empty()) {
    TSound model(m_strNativeSound, 3, 0);
    model.SaveWave(UserDataFolder() + L"current.wav");
  }
  if (m_nOption != 0) {
    if (!m_bParentNotified) {
      if (const HWND parent = plat::GetParent(m_hWnd))
        plat::SendMessageW(parent, WM_RECORD_INSTEAD, reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
    m_bParentNotified = 1;
  } else if (!m_strNativeSound.empty() && m_pMainFrame) {
    m_pMainFrame->PlayFrameSound(m_strNativeSound, 0, FALSE, TRUE);
  }
  if (TWinApp* app = GetApp()) app->StopAll(3);
  for (int attempt = 0; attempt < kLivePassAttempts; ++attempt) {
    if (m_pClient->SetMicOnPass(m_strRecordFile) == 0) {
      m_bRecorded = 1;
      if (attempt == 0) {
        Trace(L"TSpeechRec: Record Hit\n");
        return 1;
      }
      return 0;
    }
    // Waiting messages are handled between tries, so the window keeps responding while the
    // microphone cannot be had.
    plat::RunUntilIdle();
  }
  return 0;
}

void TSpeechRec::StopRecording(LPARAM argument) {
  // The time has run out: a zero goes to the gauge and the parent before the base class stops.
  if (m_nElapsed >= m_nDuration) SetGaugePercentage(0, L"");
  TRecordControl::StopRecording(argument);
}

// With flag 0 only playback and microphone stop. Otherwise the recorded file goes through the
// recogniser: mode 0 and file input are set for that pass, and mode 3 follows it.
void TSpeechRec::StopHook(LPARAM flag) {
  if (!m_pClient) return;
  if (m_pPlayback) m_pPlayback->Stop(0);
  m_pClient->SetMicOff();
  Trace(L"TSpeechRec: Stop Hit\n");
  if (flag == 0) return;
  // The recording once more, as a file.
  PumpSRMessages(nullptr);
  m_pClient->SetRecMode(0);
  m_pClient->SetMicOnWave();
  m_pClient->RecognizeFile(m_strRecordFile);
  for (int i = 0; i < 4; ++i) PumpSRMessages(nullptr);
  m_pClient->SetMicOffWave();
  m_pClient->SetRecMode(3);
}

void TSpeechRec::ReleasePlayback() {
  if (!m_pPlayback) return;
  // Removed first, so that stopping here does not post WM_RECORD_PLAYED.
  m_pPlayback->RemoveListener(this);
  m_pPlayback->Stop(0);
  delete m_pPlayback;
  m_pPlayback = nullptr;
}

void TSpeechRec::OnPlaybackEvent(SoundEvent* event) {
  if (!event || event->m_iCode != SoundEvent::Stopped) return;
  plat::PostMessageW(m_hWnd, WM_RECORD_PLAYED, 0, 0);
  Trace(L"TSpeechRec sound done\n");
}

void TSpeechRec::PlayHook() {
  if (m_bPlayNativeFirst == 1 && !m_strNativeSound.empty() && m_pMainFrame)
    m_pMainFrame->PlayFrameSound(m_strNativeSound, 0, FALSE, TRUE);
  ReleasePlayback();
  auto stream = std::make_unique<TStreamFile>();
  if (!stream->Open(m_strRecordFile, plat::CFile::modeRead)) {
    // Nothing will play, so the end is reported at once; a window waiting for it would otherwise
    // hear nothing.
    plat::PostMessageW(m_hWnd, WM_RECORD_PLAYED, 0, 0);
    return;
  }
  auto* resource = new TResourceSound(stream.release(), nullptr, 2, 0);
  m_pPlayback = new TSound(GetSoundManager(), resource, 1, 0);
  m_pPlayback->AddListener(TMemberCallback<TSpeechRec, SoundEvent>(this, &TSpeechRec::OnPlaybackEvent), this);
  m_pPlayback->Play(1);
  Trace(L"TSpeechRec: Play Hit\n");
}

void TSpeechRec::PauseHook() {
  if (m_pPlayback) m_pPlayback->Pause();
}

void TSpeechRec::ClientStateCB(WORD state, WORD, void* control) {
  auto* me = static_cast<TSpeechRec*>(control);
  if (state == plat::kAsrStateRecover) {
    Trace(L"TSpeechRec::ClientStateCB me->StopRecord(false);\n");
    me->StopRecording(0);
  } else {
    Trace(L"TSpeechRec::ClientStateCB: Do not stop\n");
  }
}

// Compares without regard to case and returns the score divided by 100, so a wScore of 8750 gives
// 87; matched is filled only on a match. The best result is tried first, then the client's results
// in their order. An expected phrase settles the matter alone; the list is used only without one.
int TSpeechRec::MatchAndScore(const KVResult& best, std::wstring& matched) {
  const std::wstring expected = Normalized(m_strExpected);
  Trace(L"TSpeechRec::ClientResultCB: orig %s, look %s, best %s\n", m_strExpected, expected, best.strText);
  KVResult entry;
  if (!expected.empty()) {
    if (SameText(expected, best.strText)) {
      matched = best.strText;
      return best.wScore / 100;
    }
    for (int more = m_pClient->GetFirstResult(entry); more == 0; more = m_pClient->GetNextResult(entry)) {
      if (SameText(entry.strText, expected)) {
        matched = entry.strText;
        return entry.wScore / 100;
      }
    }
    return 0;
  }
  if (m_arrPhrases.empty()) return 0;
  for (const std::wstring& phrase : m_arrPhrases) {
    if (SameText(Normalized(phrase), best.strText)) {
      matched = best.strText;
      return best.wScore / 100;
    }
  }
  // Results outside, phrases inside: the earliest result that fits one of the phrases wins, not
  // the earliest phrase.
  for (int more = m_pClient->GetFirstResult(entry); more == 0; more = m_pClient->GetNextResult(entry)) {
    for (const std::wstring& phrase : m_arrPhrases) {
      if (SameText(Normalized(phrase), entry.strText)) {
        matched = entry.strText;
        return entry.wScore / 100;
      }
    }
  }
  return 0;
}

int TSpeechRec::ClientResultCB(const KVResult* result, void* control) {
  auto* me = static_cast<TSpeechRec*>(control);
  if (!result) {
    me->SetGaugePercentage(0, L"");
    return 1;
  }
  // A copy, so that best stays unchanged while MatchAndScore asks the client for more results.
  const KVResult best = *result;
  std::wstring matched;
  const int score = me->m_pClient ? me->MatchAndScore(best, matched) : 0;
  // A wScore of 5000 arrives here as 50 and shows as 65.
  me->SetGaugePercentage(score, matched);
  return 1;
}
