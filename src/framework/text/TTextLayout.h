// Lays a text out into words with their own rectangles, wrapping at the width
// of its rectangle with cached character widths, so that a control can draw the
// text itself, find the word under the mouse and highlight marked phrases.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/text/TLayoutPhrase.h"
#include "framework/text/TLayoutWord.h"
#include "platform/core/RuntimeClass.h"
#include "platform/draw/CDC.h"

class TTextLayout : public plat::CObject {
 public:
  TTextLayout();
  ~TTextLayout() override;

  void SetTextColor(COLORREF c) { m_crText = c; }
  void SetBackColor(COLORREF c) { m_crBack = c; }
  void SetHighlightTextColor(COLORREF c) { m_crHighlightText = c; }
  void SetHighlightBackColor(COLORREF c) { m_crHighlightBack = c; }
  // Keeps a copy of the font (the same description).
  void SetFont(plat::CFont* font);
  void SetText(const std::wstring& text);
  void SetRect(int left, int top, int right, int bottom);
  RECT GetLayoutRect() const { return m_rcLayout; }

  int Layout(plat::CDC* dc);
  int MeasureString(plat::CDC* dc, const std::wstring& text);
  int MeasureHeight(plat::CDC* dc, const std::wstring& text, int width);

  bool FindWordAt(int x, int y, std::wstring& text, int& number) const;
  TLayoutPhrase* FindPhraseAt(int wordNumber, int& phraseNumber, int mode, const std::wstring& filter);
  void MarkPhrase(const std::wstring& phrase, const std::wstring& tag);
  // Each text is a phrase, a colon and a tag.
  void MarkPhrases(const std::vector<std::wstring>& list);

  void DrawWord(plat::CDC* dc, TLayoutWord* word, COLORREF text, COLORREF back);
  void DrawAll(plat::CDC* dc);
  void DrawPhrase(plat::CDC* dc, TLayoutPhrase* phrase, bool highlighted);

  const std::vector<std::unique_ptr<TLayoutWord>>& Words() const { return m_Words; }
  const std::vector<std::unique_ptr<TLayoutPhrase>>& Phrases() const { return m_Phrases; }
  const std::wstring& GetText() const { return m_strText; }

  COLORREF m_crText = 0;
  COLORREF m_crBack = 0;
  COLORREF m_crHighlightBack = 0;
  COLORREF m_crHighlightText = 0;
  TLayoutPhrase* m_pCurrentPhrase = nullptr;
  int m_iLastWord = -1;
  int m_iTextLength = 0;

 private:
  void FillWidthCache(plat::CDC& dc);
  // The next occurrence of the phrase at or after `from`, skipping ones inside longer words.
  std::size_t FindOccurrence(const std::wstring& phrase, std::size_t from) const;

  std::vector<std::unique_ptr<TLayoutWord>> m_Words;
  std::vector<std::unique_ptr<TLayoutPhrase>> m_Phrases;
  std::array<int, 256> m_CharWidths{};
  std::wstring m_strText;
  RECT m_rcRequested{0, 0, 180, 180};
  RECT m_rcLayout{0, 0, 180, 180};
  std::unique_ptr<plat::CFont> m_pFont;
};
