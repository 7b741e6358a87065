/*
 * Checks how a text is split into words, placed in lines, marked with tagged phrases and measured.
 * The fixture sets font and rectangle first; each test then gives a text and reads words,
 * positions or phrases back from the layout. Phrases belong to the text last set, so marking
 * follows SetText.
 */
#include "framework/text/TTextLayout.h"

#include <gtest/gtest.h>

#include "framework/drawing/DrawingHelpers.h"
#include "framework/drawing/FramePalette.h"

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateScreenFont(&m_font, 10, L"Arial", 400, FALSE);
    m_layout.SetFont(&m_font);
    m_layout.SetRect(0, 0, 1000, 200);
  }
  std::vector<std::wstring> Words() const {
    std::vector<std::wstring> w;
    for (const auto& word : m_layout.Words()) w.push_back(word->m_strText);
    return w;
  }
  // Declared before the layout and so destroyed after it, as the layout is given this font's
  // address.
  plat::CFont m_font;
  TTextLayout m_layout;
};

TEST_F(TextLayoutTest, WordsAndBreakCharacters) {
  m_layout.SetText(L"single");
  EXPECT_EQ(Words(), (std::vector<std::wstring>{L"single"})) << "the appended blank ends the only word";
  m_layout.SetText(L"Hola, amigo. Si-no: \"x\"?");
  // A hyphen ends a word and stays in it, while a blank ends it and is left out of m_strText:
  // "amigo." starts at 6 because the blank sits at 5.
  EXPECT_EQ(Words(), (std::vector<std::wstring>{L"Hola,", L"amigo.", L"Si-", L"no:", L"\"", L"x\"", L"?"}));
  const auto& w = m_layout.Words();
  EXPECT_EQ(w[0]->m_iStart, 0);
  EXPECT_EQ(w[1]->m_iStart, 6);
  EXPECT_EQ(w[2]->m_iStart, 13);
  EXPECT_EQ(w[3]->m_iStart, 16);
  EXPECT_EQ(w[0]->m_rcWord.left, 0);
  EXPECT_EQ(w[1]->m_rcWord.left, w[0]->m_rcWord.right) << "the blank is part of the word before";
}

TEST_F(TextLayoutTest, WrapsAtTheRectangleWidth) {
  m_layout.SetText(L"aaaa bbbb cccc");
  const int oneWord = m_layout.Words()[0]->m_rcWord.right;
  // If both words are equally wide, two of them with their blanks are one pixel too wide here. The
  // second still fits because its trailing blank may hang over, and the third wraps.
  m_layout.SetRect(0, 0, oneWord * 2 - 1, 100);
  const auto& w = m_layout.Words();
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0]->m_rcWord.top, 0);
  EXPECT_EQ(w[1]->m_rcWord.top, 0) << "a word may end one blank beyond the edge";
  EXPECT_LE(w[1]->m_rcWord.right, oneWord * 2 - 1) << "and is then cut back by a blank";
  EXPECT_GT(w[2]->m_rcWord.top, 0);
  EXPECT_EQ(w[2]->m_rcWord.left, 0);
  EXPECT_EQ(m_layout.GetLayoutRect().bottom, w[2]->m_rcWord.bottom);
  std::wstring text;
  int number = 0;
  EXPECT_TRUE(m_layout.FindWordAt(1, w[2]->m_rcWord.top + 1, text, number));
  EXPECT_EQ(text, L"cccc");
  EXPECT_EQ(number, 2);
  // Both outputs still hold the last hit, so this shows that a miss resets them.
  EXPECT_FALSE(m_layout.FindWordAt(5000, 5000, text, number));
  EXPECT_EQ(number, -1);
  EXPECT_TRUE(text.empty());
}

TEST_F(TextLayoutTest, LineFeedsStartNewLines) {
  m_layout.SetText(L"one\ntwo");
  const auto& w = m_layout.Words();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_GT(w[1]->m_rcWord.top, w[0]->m_rcWord.top);
  EXPECT_EQ(w[1]->m_rcWord.left, 0);
}

TEST_F(TextLayoutTest, MarkingPhrases) {
  m_layout.SetText(L"\u00BFQu\u00E9? La casa. Una casita bonita casa");
  // Each entry is a phrase, a colon and a tag. The one without a colon is skipped, "casa bonita"
  // doesn't occur, and "la casa" fails on the capital in "La casa". Words count from 0, so "casa."
  // is word 2 and the final "casa" word 6.
  m_layout.MarkPhrases({L"Qu\u00E9?:q", L"casa:house", L"nocolon", L"casa bonita:none", L"la casa:lower"});
  std::vector<std::pair<std::wstring, int>> marked;
  for (const auto& p : m_layout.Phrases()) marked.emplace_back(p->m_strTag, p->m_iStartWord);
  // "casita" holds "casa" with letters on one side only and marks nothing.
  EXPECT_EQ(marked, (std::vector<std::pair<std::wstring, int>>{{L"q", 0}, {L"house", 2}, {L"house", 6}}));
}

TEST_F(TextLayoutTest, SettingTheTextAgainClearsThePhrases) {
  // The stored text ends in the blank that SetText appends, so the same text given again
  // differs from it: the layout starts over without the phrases marked before.
  m_layout.SetText(L"buenos dias amigo");
  m_layout.MarkPhrase(L"dias", L"day");
  ASSERT_EQ(m_layout.Phrases().size(), 1u);
  m_layout.SetText(L"buenos dias amigo");
  EXPECT_TRUE(m_layout.Phrases().empty());
  int number = 0;
  EXPECT_EQ(m_layout.FindPhraseAt(1, number, 1, L""), nullptr);
  // Only a text equal to the stored one, blank included, keeps them.
  m_layout.MarkPhrase(L"dias", L"day");
  m_layout.SetText(L"buenos dias amigo ");
  EXPECT_EQ(m_layout.Phrases().size(), 1u);
}

TEST_F(TextLayoutTest, FindPhrasePrefersTheLongerOne) {
  m_layout.SetText(L"buenos dias amigo");
  m_layout.MarkPhrase(L"dias", L"short");
  m_layout.MarkPhrase(L"buenos dias", L"long");
  int number = 0;
  // Word 1, "dias", lies in both phrases; the longer wins although it was marked second.
  TLayoutPhrase* p = m_layout.FindPhraseAt(1, number, 1, L"");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_strTag, L"long");
  EXPECT_EQ(number, 1);
  EXPECT_EQ(m_layout.m_pCurrentPhrase, p);
  EXPECT_EQ(m_layout.FindPhraseAt(1, number, 0, L"dias")->m_strTag, L"long") << "the filter is inside the phrase";
  EXPECT_EQ(m_layout.FindPhraseAt(2, number, 1, L""), nullptr);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(m_layout.m_pCurrentPhrase, nullptr);
}

TEST_F(TextLayoutTest, MeasureHeightAndNothingDrawnWithoutTheFramePalette) {
  const int one = m_layout.MeasureHeight(nullptr, L"x", 100);
  EXPECT_GT(one, 0);
  const std::wstring wide(40, L'm');
  const int width = m_layout.MeasureString(nullptr, wide);  // from the cache the measure filled
  ASSERT_GT(width, 100);
  // The run of m has no blank to break at, so it is split at the width and the line count rounds
  // up: 520 pixels, for example, give 619 / 100 = 6 lines.
  EXPECT_EQ(m_layout.MeasureHeight(nullptr, wide, 100), one * ((width + 99) / 100));
  // Without the main frame's palette nothing is drawn.
  m_layout.SetText(L"word");
  plat::Surface s(50, 20, 32, true);
  HDC dc = plat::CreateSurfaceDC(&s, POINT{0, 0}, nullptr);
  plat::CDC cdc;
  cdc.Attach(dc);
  // Blue, so that a background painted by DrawAll would show against the black surface.
  m_layout.SetBackColor(RGB(0, 0, 255));
  m_layout.DrawAll(&cdc);
  EXPECT_EQ(s.ColorAt(0, 0), RGB(0, 0, 0));
  // Detach comes first, so that cdc no longer holds the handle deleted here.
  plat::DeleteDC(cdc.Detach());
}

}  // namespace
