// The speech-scored record control of the pronunciation and vocabulary activities: it plays the
// model sound, records the learner through the live pass so that the recogniser hears the
// recording as it is made, keeps the recording for playback, matches what was heard with the
// accepted phrases and shows the score on the gauge and to its parent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "speech/CKVSpeechClient.h"
#include "speech/TRecordControl.h"

class TSound;
class TFrameWindow;
struct SoundEvent;

inline constexpr UINT MSG_RECOBJ_SCORE = WM_APP + 23;
inline constexpr UINT WM_RECORD_INSTEAD = WM_APP + 62;

class TSpeechRec : public TRecordControl {
 public:
  explicit TSpeechRec(const std::wstring& context = L"");
  ~TSpeechRec() override;

  int OpenRecognizer(const std::wstring& context, int temporary);
  int AddWord(const std::wstring& word);
  void AddPhrase(const std::wstring& phrase);
  void SetPhrase(const std::wstring& phrase);
  void ClearPhrases();
  void Activate();
  void Deactivate();
  void SetText(const std::wstring& soundName);
  const std::wstring& GetText() const { return m_strNativeSound; }
  void SetOption(int option) { m_nOption = option; }
  void RegisterClient();
  void UnregisterClient();
  void SetGaugePercentage(int score, const std::wstring& text);
  // The gauge's percentage for a score of 0 to 100.
  static int GaugePercentage(int score);

  void StopRecording(LPARAM argument) override;
  int RecordHook() override;
  void StopHook(LPARAM flag) override;
  void PlayHook() override;
  void PauseHook() override;

  static void ClientStateCB(WORD state, WORD extra, void* control);
  static int ClientResultCB(const KVResult* result, void* control);

  CKVSpeechClient* GetClient() const { return m_pClient.get(); }
  const std::wstring& GetRecordFile() const { return m_strRecordFile; }
  void SetRecordFile(std::wstring path) { m_strRecordFile = std::move(path); }
  int GetGaugePercentageShown() const { return m_nGaugePercentage; }
  int GetContextOpen() const { return m_bContextOpen; }
  int m_bPlayNativeFirst = 0;

 private:
  void OnPlaybackEvent(SoundEvent* event);
  void ReleasePlayback();
  int MatchAndScore(const KVResult& best, std::wstring& matched);

  std::unique_ptr<CKVSpeechClient> m_pClient;
  int m_bContextOpen = 0;
  std::vector<std::wstring> m_arrPhrases;
  std::wstring m_strExpected;
  std::wstring m_strNativeSound;
  std::wstring m_strRecordFile;
  int m_nOption = 0;
  int m_nGaugePercentage = 0;
  TSound* m_pPlayback = nullptr;
  TFrameWindow* m_pMainFrame = nullptr;
};
