/*
 * Splits a fill-in sentence into text runs and blanks, then answers questions about one blank's
 * bracket text: its right answer, its choices, and whether an entry is right. The bracket text in
 * a blank part is what the other functions take. FillInChoiceOrder stands apart and yields indices
 * into a choice list of the given size.
 */
#include "exercises/FillInText.h"

#include "platform/core/Random.h"
#include "platform/core/StringOps.h"

namespace {

constexpr int kMaxDraws = 500;

std::wstring Trimmed(std::wstring_view text) {
  std::wstring out(text);
  plat::Trim(out);
  return out;
}


}  // namespace

std::vector<FillInPart> ParseFillInSentence(std::wstring_view text) {
  std::vector<FillInPart> parts;
  std::wstring run;
  auto flushRun = [&] {
    if (!run.empty()) parts.push_back(FillInPart{false, run});
    run.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == L'[') {
      const std::size_t close = text.find(L']', i + 1);
      const std::size_t reopen = text.find(L'[', i + 1);
      // In "a [b [c]" the first bracket meets another "[" before its "]" and stays text, giving
      // the run "a [b " and the blank "c".
      if (close != std::wstring_view::npos && (reopen == std::wstring_view::npos || reopen > close)) {
        flushRun();
        // The run before is flushed first to keep the order. Unlike an empty run, an empty bracket
        // still makes a part.
        parts.push_back(FillInPart{true, Trimmed(text.substr(i + 1, close - i - 1))});
        i = close + 1;
        continue;
      }
    }
    run += text[i++];  // also an unclosed "[" and a lone "]"
  }
  flushRun();
  return parts;
}

std::wstring FillInRightAnswer(std::wstring_view bracket) {
  const std::size_t semicolon = bracket.find(L';');
  if (semicolon == std::wstring_view::npos || semicolon == 0) return std::wstring(bracket);
  return std::wstring(bracket.substr(0, semicolon));
}

std::vector<std::wstring> FillInChoices(std::wstring_view bracket) {
  std::vector<std::wstring> choices;
  std::size_t start = 0;
  while (true) {
    const std::size_t semicolon = bracket.find(L';', start);
    std::wstring_view piece = bracket.substr(start, semicolon == std::wstring_view::npos ? bracket.npos : semicolon - start);
    // The first piece stays as written, so it equals FillInRightAnswer's result unless the bracket
    // begins with ";". A trailing ";" adds an empty choice.
    choices.push_back(choices.empty() ? std::wstring(piece) : Trimmed(piece));
    if (semicolon == std::wstring_view::npos) break;
    start = semicolon + 1;
  }
  return choices;
}

bool IsRightFillInAnswer(std::wstring_view entry, std::wstring_view bracket) {
  return plat::UpperCase(Trimmed(entry)) == plat::UpperCase(Trimmed(FillInRightAnswer(bracket)));
}

std::vector<int> FillInChoiceOrder(int count) {
  std::vector<int> remaining;
  for (int i = 0; i < count; ++i) remaining.push_back(i);
  std::vector<int> order;
  for (int draw = 0; draw < kMaxDraws && !remaining.empty(); ++draw) {
    const int left = static_cast<int>(remaining.size());
    const int index = order.empty() ? plat::rand() % (count + 1) : plat::rand() * left / plat::kRandMax;
    // With four choices the first draw is 0 to 4, and 4 is drawn again.
    if (index >= left) continue;
    order.push_back(remaining[static_cast<std::size_t>(index)]);
    remaining.erase(remaining.begin() + index);
  }
  order.insert(order.end(), remaining.begin(), remaining.end());
  return order;
}
