// The bilingual dictionary (canvas 702): every course entry in dictionary order, or topic by
// topic, in one of two directions (foreign word first or native word first). Typing in the search
// field selects the first entry whose headword part holds the text; Enter and Find go on to the
// next one, wrapping to the top. Selecting an entry plays its sound, from the global library or
// from the chapter its name gives. The direction and the mode last the run, not the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/draw/CGdiObject.h"
#include "screens/home/dictionary/DictionaryRows.h"
#include "screens/lessons/CanvasBase.h"

class CDATAGDictionary;
class CMainFrame;
class CDATAGDictionaryManager;
class CDATAGDictionaryTopics;
class CDictionaryList;
class CDictionarySearchEdit;
class COptionButton;
class DataMap;
class OwningRecordList;
class TButtonPush;
class TButtonText;

class CCanvasDictionary : public CCanvasBase {
  DECLARE_DYNCREATE(CCanvasDictionary)

 public:
  static constexpr int kForeignFirstCommand = 5;
  static constexpr int kNativeFirstCommand = 6;
  static constexpr int kByWordCommand = 7;
  static constexpr int kByTopicCommand = 8;
  static constexpr int kFindCommand = 9;
  static constexpr int kTopicCommand = 99;
  static constexpr UINT kListId = 1084;
  static constexpr UINT kSearchId = 1085;
  static constexpr UINT kTopicChosen = WM_APP + 52;

  CCanvasDictionary();
  ~CCanvasDictionary() override;

  std::wstring GetSectionIconName() override { return L"ANI_ICONS_SECTIONS_SECTIONLESSONPLAN"; }
  void ConstructObjects() override;
  void OnCanvasSetActive() override;
  void OnCanvasKillActive() override;
  LRESULT OnORVButtonUp(WPARAM id, LPARAM data) override;

  // An entry's row text in a direction (1 foreign word first, 0 native word first).
  static std::wstring FormatEntry(const CDATAGDictionary& entry, int direction, bool foreignIsNative);
  // The sound name an entry's sound is looked up by.
  static std::wstring SoundName(const std::wstring& name);
  // The run-wide state, as a new screen starts with it (tests start from the defaults).
  static int GetDirection();
  static int GetCurrentTopic();
  static void ForgetRunState();

  CDictionaryList* GetWordList() const { return m_pList.get(); }
  CDictionarySearchEdit* GetSearchField() const { return m_pSearch.get(); }
  TButtonPush* GetTopicButton() const { return m_pTopicButton.get(); }
  TButtonPush* GetFindButton() const { return m_pFindButton.get(); }
  bool ShowsTopicList() const { return m_bTopicList != 0; }
  // The row texts of the word list, top to bottom.
  std::vector<std::wstring> RowTexts() const;

 protected:
  bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Tab released moves the focus to the next tab stop; a click on the Find button's place gives
  // it the focus; the non-client area is not painted.
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  void OnLButtonDown(UINT flags, POINT pt) override;
  void OnNcPaint() override;

 private:
  std::unique_ptr<TButtonText> MakeLabel(int style, const std::wstring& variable, RECT& rc,
                                         std::unique_ptr<TCtrlLayout> layout);
  std::unique_ptr<COptionButton> MakeOption(const std::wstring& variable, RECT& rc, int command,
                                            std::unique_ptr<TCtrlLayout> layout);
  std::unique_ptr<TButtonPush> MakePush(const std::wstring& variable, RECT& rc, int command);
  static void ShowOption(COptionButton* option, bool checked);
  void UpdateVisibility();
  void FillWordList();
  void SortTopicIndex();
  void ShowTopicList();
  void Search(bool findNext);
  void OnListSelChange();
  void OnListDblClk();
  void ToggleTopic();
  void OpenSelectedTopic();
  void OnTopicChosen(const int* position);
  void SetSearchMode(int byTopic);
  void SetDirection(int direction);
  void PlayEntrySound(const CDATAGDictionary& entry);
  const CDATAGDictionaryTopics* FindTopic(int id) const;
  std::wstring RowText(int row) const;
  CMainFrame* MainFrame() const;

  DataMap* m_pEntries = nullptr;  // the course's records, not owned
  DataMap* m_pTopics = nullptr;
  OwningRecordList* m_pManager = nullptr;
  plat::CFont m_Font;
  CDictionaryRows m_Rows;  // the order of the last fill and the rows' heads for the search
  std::unique_ptr<CDictionaryList> m_pList;
  std::unique_ptr<CDictionarySearchEdit> m_pSearch;
  std::unique_ptr<TButtonText> m_pLanguageLabel;
  std::unique_ptr<COptionButton> m_pForeignFirst;
  std::unique_ptr<COptionButton> m_pNativeFirst;
  std::unique_ptr<TButtonText> m_pSearchLabel;
  std::unique_ptr<COptionButton> m_pByWord;
  std::unique_ptr<COptionButton> m_pByTopic;
  std::unique_ptr<TButtonText> m_pFindNativeLabel;
  std::unique_ptr<TButtonText> m_pFindForeignLabel;
  std::unique_ptr<TButtonPush> m_pTopicButton;
  std::unique_ptr<TButtonPush> m_pFindButton;
  int m_bTopicList = 0;
  int m_bFindNext = 0;
};
