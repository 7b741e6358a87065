/*
 * Splits a text into words, places them in lines of the requested width, marks phrases over them,
 * and draws or hit-tests the result. SetText and SetRect both run Layout, which refills the width
 * cache for the current font and rebuilds m_Words. Phrases refer to words by number, so they are
 * marked after SetText, which discards earlier ones. SetRect keeps them, because a new width moves
 * words but does not change how the text is split.
 */
#include "framework/text/TTextLayout.h"

#include <algorithm>
#include <cmath>

#include "framework/base/AppVariables.h"
#include "framework/drawing/FramePalette.h"

namespace {

// A break character ends the word before it and is measured with it. A comma is not listed, so
// "a,b" stays one word.
bool IsBreak(wchar_t c) {
  return c == L'\n' || c == L' ' || c == L'!' || c == L'"' || c == L'-' || c == L'.' || c == L':' || c == L'?';
}

bool IsWhite(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

std::wstring Trim(const std::wstring& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsWhite(s[b])) ++b;
  while (e > b && IsWhite(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::wstring TrimRight(const std::wstring& s) {
  std::size_t e = s.size();
  while (e > 0 && IsWhite(s[e - 1])) --e;
  return s.substr(0, e);
}

// A memory DC with the layout font, restored when it goes.
class LayoutDC {
 public:
  LayoutDC(plat::CDC* reference, plat::CFont* font) {
    m_dc.CreateCompatibleDC(reference);
    m_saved = m_dc.SaveDC();
    if (font) m_dc.SelectObject(font);
  }
  // Puts the old font back before m_dc is destroyed, so the layout font is not left selected in a
  // DC that is going away.
  ~LayoutDC() { m_dc.RestoreDC(m_saved); }
  plat::CDC& dc() { return m_dc; }

 private:
  plat::CDC m_dc;
  int m_saved = 0;
};

}  // namespace

TTextLayout::TTextLayout()
    : m_crText(GetAppColor(L"BLACK_TEXT")),
      m_crBack(GetAppColor(L"WHITE_BACKGROUND")),
      m_crHighlightBack(GetAppColor(L"BLACK_TEXT")),
      m_crHighlightText(GetAppColor(L"WHITE_TEXT")) {}

TTextLayout::~TTextLayout() = default;

// Builds its own font from the LOGFONT, so the layout does not depend on the caller's object
// afterwards. A null or empty font leaves the old one in place. Words already placed keep their
// positions until Layout runs again.
void TTextLayout::SetFont(plat::CFont* font) {
  if (!font || !font->GetSafeHandle()) return;
  plat::LOGFONTW lf;
  font->GetLogFont(&lf);
  m_pFont = std::make_unique<plat::CFont>();
  m_pFont->CreateFontIndirect(&lf);
}

void TTextLayout::SetText(const std::wstring& text) {
  // The stored text ends in the appended blank, so only a text given with that blank matches.
  if (text == m_strText) return;
  m_Words.clear();
  m_Phrases.clear();
  m_pCurrentPhrase = nullptr;
  // Layout emits a word only at a break character; the added blank makes sure the last word gets
  // one.
  m_strText = text + L" ";
  m_iTextLength = static_cast<int>(m_strText.size());
  Layout(nullptr);
}

void TTextLayout::SetRect(int left, int top, int right, int bottom) {
  m_rcRequested = RECT{left, top, right, bottom};
  if (!m_strText.empty()) Layout(nullptr);
}

// The layout font must already be selected in dc, since the cached widths hold for that font
// alone.
void TTextLayout::FillWidthCache(plat::CDC& dc) { dc.GetCharWidth(0, 255, m_CharWidths.data()); }

int TTextLayout::MeasureString(plat::CDC* dc, const std::wstring& text) {
  int w = 0;
  for (wchar_t c : text) {
    const auto code = static_cast<unsigned>(c);
    const int cached = code < 256 ? m_CharWidths[code] : 0;
    // Codes above 255 and cached widths outside 1 to 99 are measured singly on the DC; without a
    // DC they add nothing.
    if (code > 255 || cached < 1 || cached > 99) {
      if (dc) w += dc->GetTextExtent(std::wstring(1, c)).cx;
    } else {
      w += cached;
    }
  }
  return w;
}

int TTextLayout::Layout(plat::CDC* reference) {
  LayoutDC layout(reference, m_pFont.get());
  plat::CDC& dc = layout.dc();
  FillWidthCache(dc);
  m_rcLayout = m_rcRequested;
  plat::TEXTMETRICW tm;
  dc.GetTextMetrics(&tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int S = MeasureString(&dc, L" ");
  const int requestedWidth = m_rcRequested.right - m_rcRequested.left;
  // A word is measured with its closing blank, which may hang over the right edge. With width 100
  // and a blank of 4, a word of 43 at x 60 ends at 103, below 104, and stays, its rectangle cut
  // back to 99; a word of 44 wraps.
  const int L = requestedWidth + S;
  m_Words.clear();
  int x = 0, y = 0;
  std::wstring buffer;
  for (std::size_t i = 0; i < m_strText.size(); ++i) {
    const wchar_t c = m_strText[i];
    buffer += c;
    if (!IsBreak(c)) continue;
    if (Trim(buffer).empty()) {
      // Extra blanks move x on but make no word, so they take no word number.
      x += MeasureString(&dc, buffer);
    } else {
      const int w = MeasureString(&dc, buffer);
      auto word = std::make_unique<TLayoutWord>();
      word->m_strText = Trim(buffer);
      // For "Hi " the blank is at i = 2 and the trimmed length is 2, giving start 0. In "Hi!" the
      // mark belongs to the word, so the extra 1 is needed: 2 - 3 + 1 = 0.
      word->m_iStart = static_cast<int>(i) - static_cast<int>(TrimRight(buffer).size()) + (c != L' ' ? 1 : 0);
      if (x + w < L) {
        word->m_rcWord.left = std::max(x, 0);
        word->m_rcWord.right = x + w - (x + w > requestedWidth ? S : 0);
        word->m_rcWord.top = y;
        x += w;
      } else {
        y += lineHeight;
        word->m_rcWord.left = 0;
        word->m_rcWord.right = w;
        word->m_rcWord.top = y;
        x = w;
      }
      word->m_rcWord.bottom = word->m_rcWord.top + lineHeight - 1;
      m_Words.push_back(std::move(word));
    }
    buffer.clear();
    // Handled after the word is placed, so the word that the line feed ends stays on the old line.
    if (c == L'\n') {
      y += lineHeight;
      x = 0;
    }
  }
  m_iLastWord = static_cast<int>(m_Words.size()) - 1;
  // The bottom follows the last word; with no words the requested bottom stands.
  if (!m_Words.empty()) m_rcLayout.bottom = m_rcLayout.top + m_Words.back()->m_rcWord.bottom;
  return 1;
}

// Divides the total text width by the line width and rounds up, without looking at word breaks or
// line feeds: 250 over 100 gives 3 lines. A width of 0 or less gives one line.
int TTextLayout::MeasureHeight(plat::CDC* reference, const std::wstring& text, int width) {
  LayoutDC layout(reference, m_pFont.get());
  plat::CDC& dc = layout.dc();
  FillWidthCache(dc);
  const int W = MeasureString(&dc, text);
  plat::TEXTMETRICW tm;
  dc.GetTextMetrics(&tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  if (width > 0 && W > width) return lineHeight * static_cast<int>(std::ceil(static_cast<double>(W) / width));
  return lineHeight;
}

// Takes coordinates relative to the layout's origin. Left and top edges count as inside, right and
// bottom as outside; a miss clears the text and sets the number to -1.
bool TTextLayout::FindWordAt(int x, int y, std::wstring& text, int& number) const {
  for (std::size_t i = 0; i < m_Words.size(); ++i) {
    const RECT& r = m_Words[i]->m_rcWord;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
      text = m_Words[i]->m_strText;
      number = static_cast<int>(i);
      return true;
    }
  }
  text.clear();
  number = -1;
  return false;
}

// Among the phrases covering the word, picks the one with the most words; on a tie the one marked
// earlier wins. A filter passes when either string contains the other. Mode 1 also stores the
// result, even null, as the current phrase.
TLayoutPhrase* TTextLayout::FindPhraseAt(int wordNumber, int& phraseNumber, int mode, const std::wstring& filter) {
  phraseNumber = -1;
  if (mode == 1) m_pCurrentPhrase = nullptr;
  TLayoutPhrase* best = nullptr;
  for (std::size_t i = 0; i < m_Phrases.size(); ++i) {
    TLayoutPhrase* p = m_Phrases[i].get();
    if (wordNumber < p->m_iStartWord || wordNumber >= p->m_iStartWord + p->m_iWordCount) continue;
    if (!filter.empty() && p->m_strPhrase.find(filter) == std::wstring::npos &&
        filter.find(p->m_strPhrase) == std::wstring::npos)
      continue;
    if (!best || p->m_iWordCount > best->m_iWordCount) {
      best = p;
      phraseNumber = static_cast<int>(i);
    }
  }
  if (mode == 1) m_pCurrentPhrase = best;
  return best;
}

// Skips a hit only when letters stand on both sides: "cat" is passed over in "locate" but accepted
// in "cats".
std::size_t TTextLayout::FindOccurrence(const std::wstring& phrase, std::size_t from) const {
  std::size_t r = m_strText.find(phrase, from);
  while (r != std::wstring::npos && r > 0 && r + phrase.size() < m_strText.size() && IsLetter(m_strText[r - 1]) &&
         IsLetter(m_strText[r + phrase.size()]))
    r = m_strText.find(phrase, r + 1);
  return r;
}

void TTextLayout::MarkPhrase(const std::wstring& phraseIn, const std::wstring& tag) {
  if (phraseIn.empty()) return;
  std::size_t lead = 0;
  while (lead < phraseIn.size() && phraseIn[lead] == L' ') ++lead;
  const std::wstring phrase = phraseIn.substr(lead);
  if (phrase.empty()) return;
  // Counts a word at each blank that follows a non-blank, so "New York" gives 2; leading blanks
  // are already gone.
  int count = 1;
  for (std::size_t i = 1; i < phrase.size(); ++i)
    if (phrase[i] == L' ' && phrase[i - 1] != L' ') ++count;
  std::size_t r = FindOccurrence(phrase, 0);
  if (r == std::wstring::npos) return;
  const int t = static_cast<int>(phrase.size());
  for (std::size_t i = 0; i < m_Words.size() && r != std::wstring::npos; ++i) {
    const TLayoutWord& w = *m_Words[i];
    const int n = static_cast<int>(w.m_strText.size()), p = w.m_iStart, ri = static_cast<int>(r);
    // The usual case: the phrase starts exactly at this word and is at least as long, as "New
    // York" is at "New".
    bool match = t >= n && ri == p;
    if (!match && p <= ri && ri <= p + n) {
      const wchar_t last = n > 0 ? w.m_strText.back() : 0;
      // Allows one extra mark on the word: "casa" matches a word with an opening inverted question
      // mark, where the hit lies one past the start, and also "casa?".
      match = n == t || (n == t + 1 && ri == p + 1 && w.m_strText[0] == L'\u00BF') ||
              (n == t + 1 && ri == p && std::wstring(L"\n!\",-.:?").find(last) != std::wstring::npos);
    }
    if (!match) continue;
    auto record = std::make_unique<TLayoutPhrase>();
    record->m_strPhrase = phrase;
    record->m_strTag = tag;
    record->m_iStartWord = static_cast<int>(i);
    record->m_iWordCount = count;
    m_Phrases.push_back(std::move(record));
    // The search moves on only after a match, so words and occurrences are paired in text order.
    r = FindOccurrence(phrase, r + 1);
  }
}

void TTextLayout::MarkPhrases(const std::vector<std::wstring>& list) {
  for (const std::wstring& item : list) {
    if (item.empty()) continue;
    // Splits at the first colon, so "New York:city" marks "New York" with the tag "city"; a tag
    // may hold further colons, a phrase none.
    const std::size_t colon = item.find(L':');
    if (colon == std::wstring::npos) continue;  // no colon: an empty phrase marks nothing
    MarkPhrase(item.substr(0, colon), item.substr(colon + 1));
  }
}

// Fills the word's whole rectangle before drawing the text transparently, so redrawing in other
// colours covers the earlier state. The rectangle is used as it stands, so the DC's origin must be
// the layout's. Without a frame palette nothing is drawn.
void TTextLayout::DrawWord(plat::CDC* dc, TLayoutWord* word, COLORREF text, COLORREF back) {
  plat::CPalette* palette = GetFramePalette();
  if (!dc || !word || !palette) return;
  const int saved = dc->SaveDC();
  dc->SelectPalette(palette, TRUE);
  dc->SetBkMode(plat::OPAQUE);
  if (m_pFont) dc->SelectObject(m_pFont.get());
  plat::CBrush brush(back);
  dc->FillRect(&word->m_rcWord, &brush);
  dc->SetBkMode(plat::TRANSPARENT);
  dc->SetTextColor(text);
  RECT rc = word->m_rcWord;
  dc->DrawText(word->m_strText, &rc, 0);
  dc->RestoreDC(saved);
}

void TTextLayout::DrawAll(plat::CDC* dc) {
  for (auto& w : m_Words) DrawWord(dc, w.get(), m_crText, m_crBack);
}

void TTextLayout::DrawPhrase(plat::CDC* dc, TLayoutPhrase* phrase, bool highlighted) {
  if (!phrase) return;
  for (int i = phrase->m_iStartWord; i < phrase->m_iStartWord + phrase->m_iWordCount; ++i) {
    // The stored count comes from the phrase's own text, so the run is stopped at the last
    // laid-out word.
    if (i < 0 || i >= static_cast<int>(m_Words.size())) break;
    DrawWord(dc, m_Words[static_cast<std::size_t>(i)].get(), highlighted ? m_crHighlightText : m_crText,
             highlighted ? m_crHighlightBack : m_crBack);
  }
}
