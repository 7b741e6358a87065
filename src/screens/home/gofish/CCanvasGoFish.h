// The card game Go Fish against Rusty (canvas 642): the table (a picture window holding Rusty's
// movie, the animated buttons, five card slots, the labels and the prompt field), the hot spots,
// the paging of the hand, the keyboard, the lesson chooser (in the main window) or the close
// button (in the embedded frame), and the answers by voice or keyboard. The rules are the
// engine's (CGoFishEngine); this screen is the table they address.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "screens/home/gofish/CGoFishAnimation.h"
#include "screens/home/gofish/CGoFishCard.h"
#include "screens/home/gofish/GoFishEngine.h"
#include "screens/lessons/CanvasBase.h"

class CGoFishArrowCursorWnd;
class CGoFishPictureWnd;
class CKVSpeechClient;
class CORVLessonComboBox;
class TButtonPush;
class TEdit;
class TSound;
class TTextStyle;
class TTimer;
struct KVResult;
struct SoundEvent;
struct TMovieEvent;

// The picture window lists the messages it passes up as plain numbers, WM_APP + 23 and WM_APP + 53
// among them, so a change to either value here must be made in CGoFishPictureWnd.cpp too. WM_APP +
// 54 is not on that list, so it has to be posted to this screen's own window.
inline constexpr UINT WM_GOFISH_SCORE = WM_APP + 23;
inline constexpr UINT WM_GOFISH_ADVANCE = WM_APP + 53;
inline constexpr UINT WM_GOFISH_IDLE = WM_APP + 54;

// Two callers drive this class: the framework through the CCanvasBase overrides, and the engine
// through the IGoFishTable overrides. Calls in the other direction go through m_engine, which
// holds the game's rules, so the table functions here show or play what they are told.
class CCanvasGoFish : public CCanvasBase, public IGoFishTable {
  DECLARE_DYNCREATE(CCanvasGoFish)

 public:
  static constexpr UINT kChooserId = 2783;
  static constexpr int kCloseCommand = 2785;
  static constexpr UINT kPromptId = 1601;
  static constexpr UINT kMovieId = 1625;

  CCanvasGoFish();
  // Defined out of line because the unique_ptr members point to types that are declared but not
  // complete here; deleting them needs the full types.
  ~CCanvasGoFish() override;

  // TCanvas and screen base operations.
  void OnSelect(UINT canvasId, UINT parameter) override;
  void ActivateCanvas(BOOL activate) override;
  std::wstring GetLibraryName() override { return L"global.trl"; }
  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONGAMES"; }
  BOOL GetMainPaneRect(RECT& rc) override;
  // FALSE means this screen has no subtitle area; the rectangle is left untouched.
  BOOL GetSubtitleRect(RECT&) override { return FALSE; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  BOOL PreTranslateMessage(plat::MSG* msg) override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // IGoFishTable.
  std::wstring Text(const wchar_t* variable) override;
  void PostAdvance() override;
  void PostIdle() override;
  bool StartSegment(int segmentId) override;
  void StopMovie() override;
  void MuteMovie(bool mute) override;
  void StopAll(int what) override;
  SoundStart StartSound(const std::wstring& name, bool notify) override;
  void SetMessage(const std::wstring& text) override;
  void SetPrompt(const std::wstring& text) override;
  void FocusPrompt(bool selectAll) override;
  void ShowAnswerHint(const std::wstring& text, int from, int to) override;
  void SetScore(int who, int score) override;
  void SetDeckCounter(int pairsLeft, int cardsLeft) override;
  void LockUpdates(bool lock) override;
  void ClearSlots() override;
  void LoadSlot(int slot, const GoFishWord& word) override;
  void HighlightSlot(int slot, bool on) override;
  void FlashSlot(int slot) override;
  void ShowArrows(bool show) override;
  void PlayEyes() override;
  bool HasRecogniser() override;
  int MicOn() override;
  void MicOff() override;
  void ShowMicrophone(int state, bool blinking) override;
  void SetupMovie() override;
  void PumpMessages() override;
  void ShowCharBar(bool show) override;
  void StartIdleTimer() override;

  // What the tests look at.
  CGoFishEngine& GetEngine() { return m_engine; }
  CGoFishPictureWnd* GetPicture() const { return m_pPicture.get(); }
  TEdit* GetPrompt() const { return m_pPrompt.get(); }
  TEdit* GetMessageLabel() const { return m_pMessage.get(); }
  // The index is not checked: 0 and 1 are the valid values. Like the other pointer getters, it
  // gives null while the control does not exist.
  TEdit* GetScoreLabel(int who) const { return m_apScores[static_cast<std::size_t>(who)].get(); }
  TEdit* GetDeckCounter() const { return m_pDeckCounter.get(); }
  CGoFishAnimation* GetButton(int id) const;
  // Slots run from 0 to 4, and the index is not checked.
  const CGoFishCard& GetCard(int slot) const { return m_aCards[static_cast<std::size_t>(slot)]; }
  CORVLessonComboBox* GetChooser() const { return m_pChooser.get(); }
  TButtonPush* GetCloseButton() const { return m_pClose.get(); }
  CGoFishArrowCursorWnd* GetMovie() const { return m_pMovie.get(); }
  bool IsEmbedded() const { return m_bEmbedded; }
  bool IsChapterOpen() const { return m_bChapterOpen; }
  // There is no separate flag: the rules count as shown for as long as m_pRules holds an
  // animation, so hiding them has to reset that pointer.
  bool AreRulesShown() const { return m_pRules != nullptr; }
  // The hot spot of a point of the picture window (its command), or 0.
  int HotSpotAt(POINT pt) const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Button-ups and cursor requests of the table (the picture window sends its own on).
  void OnLButtonUp(UINT flags, POINT pt) override;
  BOOL OnSetCursor(HWND hwnd, UINT hitTest, UINT message) override;

 private:
  // A rectangle and the command it stands for. Command 0 must stay unused, since HotSpotAt returns
  // 0 for a point outside the hot spots.
  struct HotSpot {
    RECT m_rc{};
    int m_iCommand = 0;
  };

  bool CreateLessonChooser();
  bool OpenSelectedChapter();
  void OnLessonSelChange();
  void SetupGameScreen();
  void DestroyControls();
  std::vector<GoFishWord> GameWords() const;
  void SROpen(const std::vector<GoFishWord>& words, const std::wstring& grammar);
  void OnPictureButtonUp(POINT pt);
  void OnButton(int id);
  void OnHover(int id);
  void OnSetCursorMessage(HWND hwnd);
  void ShowRules();
  void HideRules();
  void ConfirmExit();
  void ShootBottle(int index);
  void MovieSegmentDone(TMovieEvent* event);
  void OnMovieClick(TMovieEvent* event);
  void OnMovieMouseMove(TMovieEvent* event);
  void SoundDone(SoundEvent* event);
  void OnIdleTick(void* info);
  void OnBlinkTick(void* info);
  void DetachSound();
  // Static, so there is no this pointer in either recogniser callback; the screen can be reached
  // just through the user argument.
  static int SRResult(const KVResult* result, void* user);
  static void SRState(WORD state, WORD extra, void* user);
  std::unique_ptr<TEdit> MakeLabel(UINT id, const COLORREF* colours = nullptr);
  // The caller owns the button returned. The id has to name a layout string as well as a command,
  // because CGoFishAnimation::Create uses it for both.
  std::unique_ptr<CGoFishAnimation> MakeButton(const wchar_t* name, int id, WORD cursor, BOOL show);

  // Built from *this before the members below exist, so the engine's constructor must not call
  // back into the table. Being declared first, it is also destroyed after them.
  CGoFishEngine m_engine{*this};
  bool m_bEmbedded = false;
  bool m_bChapterOpen = false;
  int m_iLastSelection = -1;
  int m_iFlyOver = 1624;
  int m_iSavedVolume = 256;
  POINT m_ptCharBar{31, 62};
  std::unique_ptr<TEdit> m_pInstructionLabel;
  std::unique_ptr<TEdit> m_pLessonLabel;
  std::unique_ptr<CORVLessonComboBox> m_pChooser;
  std::unique_ptr<TButtonPush> m_pClose;
  // Declared before the movie, the labels and the buttons it is the parent of. Members are
  // destroyed in reverse order, so those children go before their parent window.
  std::unique_ptr<CGoFishPictureWnd> m_pPicture;
  std::unique_ptr<CGoFishArrowCursorWnd> m_pMovie;
  std::unique_ptr<TEdit> m_pPrompt;
  std::unique_ptr<TEdit> m_pMessage;
  std::array<std::unique_ptr<TEdit>, 2> m_apScores;
  std::unique_ptr<TEdit> m_pDeckCounter;
  // Held by pointer because the click and hover messages carry the button's address: growing the
  // vector leaves the buttons where they are. The address is good only while the button lives, so
  // handle or discard posted messages before using a removed one.
  std::vector<std::unique_ptr<CGoFishAnimation>> m_aButtons;
  std::unique_ptr<CGoFishAnimation> m_pRules;
  // CGoFishPictureWnd::SetCards takes the address of an array of this type and keeps it without
  // owning it. A fixed array inside the screen never moves, so such an address holds while the
  // screen lives.
  std::array<CGoFishCard, 5> m_aCards;
  std::vector<HotSpot> m_aHotSpots;
  std::unique_ptr<TTextStyle> m_pScoreFont;
  std::unique_ptr<TTextStyle> m_pSmallFont;
  std::unique_ptr<TTextStyle> m_pLabelFont;
  std::unique_ptr<TTextStyle> m_pBoldLabelFont;
  std::unique_ptr<CKVSpeechClient> m_pSpeech;
  std::unique_ptr<TTimer> m_pIdleTimer;
  std::unique_ptr<TTimer> m_pBlinkTimer;
  // Not owned, unlike the unique_ptr members around it: destroying the screen does not delete the
  // sound.
  TSound* m_pListenedSound = nullptr;
  std::vector<GoFishWord> m_aWords;
};
