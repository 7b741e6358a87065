// One spoken answer heard out of a short list of phrases: the listener owns its speech client
// (created on the first Listen), opens the temporary isolated-words context "tempo" with the
// phrases (or, when one is named, a context of the course's grammars, which holds the phrases
// already), switches the microphone on and drives a 50 ms progress timer; a listen ends by itself
// after the time limit. The recogniser's result is matched against the phrases (the first
// result, then its N-best alternatives, ignoring case); a match whose confidence / 100 is above
// 30 posts kVerdict with the phrase's index to the owner window, anything else -1, and so does
// the recogniser's "stop hit" state (7). The see it say it dialog and the pretest's spoken part
// share it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"
#include "platform/window/WinUser.h"

class CKVSpeechClient;
class TTimer;
struct KVResult;

namespace plat {
class CWnd;
}

class SpokenAnswerListener {
 public:
  static constexpr UINT kVerdict = WM_APP + 5001;
  static constexpr DWORD kDefaultLimitMs = 5000;
  static constexpr UINT kTickMs = 50;
  static constexpr WORD kStopHitState = 7;
  static constexpr int kMinimumConfidence = 30;  // hundredths of the score, exclusive

  struct Match {
    int m_iIndex = -1;
    WORD m_wScore = 0;
  };

  // The owner receives the verdicts; progress gets the listening percentage (0-100) at each tick
  // and ended is called when the limit ended a listen without a verdict.
  SpokenAnswerListener(plat::CWnd* owner, std::function<void(int)> progress, std::function<void()> ended,
                       DWORD limitMs = kDefaultLimitMs);
  ~SpokenAnswerListener();
  SpokenAnswerListener(const SpokenAnswerListener&) = delete;
  SpokenAnswerListener& operator=(const SpokenAnswerListener&) = delete;

  // Starts listening for one of the phrases (already normalised); 0 when listening, else the
  // speech client's error (the context could not be opened or the microphone would not start).
  int Listen(const std::vector<std::wstring>& phrases);
  // Listens in a named grammar context from now on (empty: the temporary context of the phrases).
  void SetContextName(const std::wstring& name) { m_strContext = name; }
  // Switches the microphone off; the context stays open.
  void Stop();
  // Stops, closes the context and unregisters the client (a later Listen makes a new one).
  void Close();

  bool IsListening() const { return m_bListening; }
  CKVSpeechClient* GetClient() const { return m_pClient.get(); }
  const std::vector<std::wstring>& GetPhrases() const { return m_arrPhrases; }
  // The progress timer's work, also run by tests.
  void OnTick();

  // The phrase a result names: the first equal (ignoring case) to the result or, failing that,
  // to one of the alternatives, with the score of the text that matched.
  static std::optional<Match> FindMatch(const std::vector<std::wstring>& phrases, const KVResult& first,
                                        const std::vector<KVResult>& alternatives);
  // Whether a match is certain enough to judge.
  static bool IsAccepted(const Match& match) { return match.m_wScore / 100 > kMinimumConfidence; }

 private:
  static int OnResult(const KVResult* result, void* user);
  static void OnState(WORD state, WORD extra, void* user);
  void Judge(const KVResult* result);
  void PostVerdict(int index);
  void TimerTick(void*);

  plat::CWnd* m_pOwner = nullptr;
  std::function<void(int)> m_fnProgress;
  std::function<void()> m_fnEnded;
  DWORD m_dwLimitMs = kDefaultLimitMs;
  DWORD m_dwStart = 0;
  bool m_bListening = false;
  std::unique_ptr<TTimer> m_pTimer;
  std::unique_ptr<CKVSpeechClient> m_pClient;
  std::vector<std::wstring> m_arrPhrases;
  std::wstring m_strContext;
};
