// The phrase normaliser, case by case; expected texts worked out by hand from its rules.
#include <gtest/gtest.h>

#include "data/NormalizePhrase.h"

namespace {

struct PhraseCase {
  std::wstring in;
  std::wstring out;
};

TEST(NormalizePhrase, Cases) {
  const PhraseCase cases[] = {
      {L" Le  chat  (m)  noir .", L"Le chat noir."},
      {L"un (petit) chien (m)", L"un chien"},
      {L"ouvert (sans fin", L"ouvert (sans fin"},
      {L"\t  bonjour \r\n", L"bonjour"},
      {L"vraiment ?", L"vraiment?"},
      {L"oui !", L"oui!"},
      {L"a , b ;", L"a , b;"},
      {L"\u00E0 demain", L"a demain"},
      {L"\u00C0 bient\u00F4t", L"a bient\u00F4t"},
      {L"aller \u00E0 Paris", L"aller a Paris"},
      {L"voil\u00E0 \u00E0", L"voil\u00E0 a"},
      {L"\u00E0", L"\u00E0"},
      {L"l' ami", L"l'ami"},
      {L"c\u0153ur", L"cSur"},
      {L"", L""},
      {L"(tout)", L""},
  };
  for (const PhraseCase& c : cases) {
    std::wstring text = c.in;
    NormalizePhrase(text);
    EXPECT_EQ(text, c.out) << "input of " << c.in.size() << " characters";
  }
}

TEST(NormalizePhrase, CutsAt511Characters) {
  std::wstring text(600, L'x');
  // Index 510 is the last character kept and 511 the first one cut, so the two letters show an
  // error of one position.
  text[510] = L'y';
  text[511] = L'z';
  NormalizePhrase(text);
  ASSERT_EQ(text.size(), 511u);
  EXPECT_EQ(text.back(), L'y');
}

}  // namespace
