// The basic words screen (canvas 506): the words of one topic of the essentials chapter (numbers,
// time, calendar, colours, others) in a list; the selected word's picture, translation and model
// waveform, and its sound played. The learner records the word with the record control and sees
// the own curve under the model's; Drill walks the list by itself (CBasicVocDrill). The topic menu
// at the lower right is kept by the main frame for the whole run.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "screens/essentials/BasicVocDrill.h"
#include "screens/lessons/CanvasBase.h"

class CBasicVocListBox;
class CDATACVocabulary;
class CSoundWaveComponent;
class DataMap;
class ORVActivityMenuPanel;
class TEdit;
class TPicture;
class TSound;
class TSpeechRec;
struct SoundEvent;

inline constexpr UINT WM_BASICVOC_DRILL_SOUND_DONE = WM_APP + 5000;
inline constexpr UINT WM_BASICVOC_FEEDBACK_DONE = WM_APP + 5001;
inline constexpr UINT WM_BASICVOC_DRILL_SCORE = WM_APP + 5002;
inline constexpr UINT WM_BASICVOC_DRILL_NEXT = WM_APP + 5003;

class CCanvasBasicVoc : public CCanvasBase, private CBasicVocDrillHost {
  DECLARE_DYNCREATE(CCanvasBasicVoc)

 public:
  static constexpr UINT kListId = 9873;
  static constexpr UINT kWaveId = 1929;
  static constexpr UINT kRecordId = 1488;
  static constexpr UINT kTranslationId = 11;
  static constexpr UINT kMenuId = 2348;
  static constexpr int kDrill = 2005;
  static constexpr int kNext = 2351;
  static constexpr int kPrevious = 2350;
  static constexpr int kPronunciation = 505;
  static constexpr int kTopicEntry = 506;
  static constexpr int kTopicCount = 5;
  static constexpr int kMaxRecordMs = 5000;

  CCanvasBasicVoc();
  ~CCanvasBasicVoc() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONS"; }
  std::wstring GetLibraryName() override { return L"global.trl"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  BOOL GetInfoPaneRect(RECT& rc) override;
  void OnSelect(UINT id, UINT parameter) override;
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // The row text of a word: a leading blank, or the article and two blanks before the word.
  static std::wstring RowText(const CDATACVocabulary& word);
  // Two parts joined by a blank, or the second alone when the first is empty.
  static std::wstring Join(const std::wstring& first, const std::wstring& second);

  int GetTopic() const { return m_iTopic; }
  const CDATACVocabulary* GetCurrentWord() const { return m_pCurrent; }
  const CBasicVocDrill& GetDrill() const { return m_xDrill; }
  CBasicVocListBox* GetList() const { return m_pList.get(); }
  CSoundWaveComponent* GetWaves() const { return m_pWaves.get(); }
  TSpeechRec* GetRecorder() const { return m_pRecorder.get(); }
  TEdit* GetTranslationBox() const { return m_pTranslation.get(); }
  TPicture* GetPicture() const { return m_pPicture.get(); }
  TButtonPush* GetDrillButton() const { return m_pDrillButton.get(); }
  TButtonPush* GetNextButton() const { return m_pNextButton.get(); }
  TButtonPush* GetPreviousButton() const { return m_pPreviousButton.get(); }
  TButtonText* GetTitleLabel() const { return m_pTitle.get(); }
  TButtonText* GetInstructionLabel() const { return m_pInstruction.get(); }
  ORVActivityMenuPanel* GetTopicMenu() const { return m_pMenu; }
  const std::wstring& GetTranslationText() const { return m_strTranslation; }

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnWindowPosChanged(plat::WINDOWPOS* pos) override;

 private:
  // Where the next-row timer's callback posts: set on the UI thread before the timer starts.
  struct TimerTarget {
    std::atomic<HWND> hwnd{nullptr};
    std::atomic<unsigned> number{0};
  };

  // Rectangles of the children, from the information pane.
  RECT TitleRect();
  RECT InstructionRect();
  RECT ListRect();
  RECT NextRect();
  RECT PreviousRect();
  RECT MenuRect();
  RECT WaveRect();
  RECT RecordRect();
  RECT PictureRect();
  RECT TranslationRect();
  RECT DrillRect();

  void CreateLabels();
  void CreateControls();
  void OpenRecognizer();
  void SetTopicTexts(int topic);
  void ShowTopic();
  void FillWordList();
  void SelectWord(bool play, bool forward);
  void GetActivityMenu();
  void CreateActivityMenu();
  void ReleaseWordSound();
  void ReleaseIntroSound();
  void ReleaseFeedbackSound();
  void StopDrillForNavigation() { m_xDrill.StopForNavigation(); }
  void OnWordSoundEvent(SoundEvent* event);
  void OnFeedbackSoundEvent(SoundEvent* event);
  static void OnTimer(UINT id, UINT msg, DWORD_PTR user, DWORD_PTR, DWORD_PTR);

  LRESULT OnWordSelected();
  LRESULT OnPlayModel();
  LRESULT OnRecordScore(int score);
  LRESULT OnRecordStarted(WPARAM code);
  LRESULT OnRecordStopped(WPARAM code);
  LRESULT OnIntroSound();

  // CBasicVocDrillHost
  int RowCount() override;
  int RowItemId(int row) override;
  void SelectRow(int row, bool play) override;
  void SetDrillLabel(std::wstring_view variable, bool windowText) override;
  void EnableRecordControl(bool enable) override;
  void LockList(bool lock) override;
  void SetPhraseOfCurrentWord() override;
  void StopRecording() override;
  void StopAllSounds() override;
  bool PumpPendingMessages() override;
  bool HasRecordControl() override { return m_pRecorder != nullptr; }
  void StartRecording() override;
  void PlayFeedback(std::wstring_view soundName) override;
  void ReleaseFeedback() override { ReleaseFeedbackSound(); }
  unsigned StartOneShotTimer(unsigned delayMs, unsigned drillNumber) override;
  void KillTimer(unsigned id) override;

  int m_iTopic = 0;
  std::wstring m_strTitle;
  std::wstring m_strInstruction;
  std::wstring m_strTranslation;
  int m_bTranslationShown = 1;
  const CDATACVocabulary* m_pCurrent = nullptr;
  const DataMap* m_pVocabulary = nullptr;
  std::vector<const CDATACVocabulary*> m_arrRows;
  RECT m_rcPane{};
  CBasicVocDrill m_xDrill{*this};
  TimerTarget m_xTimerTarget;
  std::atomic<HWND> m_hSoundTarget{nullptr};
  std::unique_ptr<TSound> m_pWordSound;
  std::unique_ptr<TSound> m_pIntroSound;
  std::unique_ptr<TSound> m_pFeedbackSound;
  std::unique_ptr<CBasicVocListBox> m_pList;
  std::unique_ptr<CSoundWaveComponent> m_pWaves;
  std::unique_ptr<TSpeechRec> m_pRecorder;
  std::unique_ptr<TEdit> m_pTranslation;
  std::unique_ptr<TPicture> m_pPicture;
  std::unique_ptr<TButtonPush> m_pDrillButton;
  std::unique_ptr<TButtonPush> m_pNextButton;
  std::unique_ptr<TButtonPush> m_pPreviousButton;
  std::unique_ptr<TButtonText> m_pTitle;
  std::unique_ptr<TButtonText> m_pInstruction;
  ORVActivityMenuPanel* m_pMenu = nullptr;
};
