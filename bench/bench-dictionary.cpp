// The dictionary's word list on the headless display. DictionaryFill: 5,000 generated entries with
// accented words put into the list in dictionary order, both directions, as the dictionary screen
// fills its list (each entry inserted in order, then its row added), against the same rows
// formatted, ordered by std::stable_sort with CompareDictionaryWords and added to a plain
// owner-drawn list. DictionarySearch: the screen's search for three letters that first match near
// the end of the list, against a plain loop upper-casing and searching the same row texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <string>
#include <vector>

#include "data/CDATAGDictionary.h"
#include "framework/controls/TOwnerDrawListBox.h"
#include "platform/core/Random.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowReset.h"
#include "screens/home/dictionary/CDictionaryList.h"
#include "screens/home/dictionary/DictionaryOrder.h"
#include "screens/home/dictionary/DictionaryRows.h"

namespace {

constexpr int kEntries = 5000;
constexpr DWORD kListStyle = 0x50200161;
constexpr RECT kListRect{350, 80, 690, 420};

// A word of 3 to 10 letters, some of them accented as French words are.
std::wstring Word(bool accents) {
  static const wchar_t kPlain[] = L"abcdefghijklmnopqrstuvwxyz";
  static const wchar_t kAccented[] = L"\u00e9\u00e8\u00ea\u00e0\u00e7\u00f4\u00ee\u00fb\u0153";
  const int length = 3 + plat::rand() % 8;
  std::wstring word;
  for (int k = 0; k < length; ++k) {
    if (accents && plat::rand() % 6 == 0)
      word.push_back(kAccented[plat::rand() % 9]);
    else
      word.push_back(kPlain[plat::rand() % 26]);
  }
  if (accents && plat::rand() % 10 == 0) word[0] = L'\u00c9';
  return word;
}

const std::vector<std::unique_ptr<CDATAGDictionary>>& Entries() {
  static const auto entries = [] {
    plat::srand(17);
    std::vector<std::unique_ptr<CDATAGDictionary>> out;
    static const wchar_t* const kForeignPrefixes[] = {L"le", L"la", L"l'", L"un", L"une", L""};
    static const wchar_t* const kNativePrefixes[] = {L"the", L"a", L""};
    for (int i = 0; i < kEntries; ++i) {
      auto entry = std::make_unique<CDATAGDictionary>();
      entry->m_iID = i + 1;
      entry->m_strText = kForeignPrefixes[plat::rand() % 6];
      entry->m_strText2 = Word(true);
      entry->m_strText3 = kNativePrefixes[plat::rand() % 3];
      entry->m_strText4 = Word(false);
      out.push_back(std::move(entry));
    }
    return out;
  }();
  return entries;
}

// A headless parent window for the lists.
struct Stage {
  Stage() {
    ::setenv("ORV_DISPLAY", "headless", 1);
    plat::ResetWindowSystem();
    parent.CreateEx(0, plat::AfxRegisterWndClass(0), L"stage", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                    nullptr);
  }
  ~Stage() {
    parent.DestroyWindow();
    plat::ResetWindowSystem();
  }
  plat::CWnd parent;
};

const std::wstring& Headword(const CDATAGDictionary& entry, int direction) {
  return direction == 1 ? entry.m_strText2 : entry.m_strText4;
}

void DictionaryFillOurs(benchmark::State& state) {
  Stage stage;
  CDictionaryList list(RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0));
  list.Create(kListStyle, kListRect, &stage.parent, 1084, 1, 3, 4, 5);
  CDictionaryRows rows;
  for (auto _ : state) {
    for (int direction : {0, 1}) {
      list.ResetContent();
      rows.Reset(direction);
      for (const auto& entry : Entries()) rows.Insert(entry.get());
      rows.AddSortedRows(list, false);
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
}

void DictionaryFillReference(benchmark::State& state) {
  Stage stage;
  TOwnerDrawListBox list(0, 0, 0);
  list.Create(kListStyle, kListRect, &stage.parent, 1084, 1, 3, 4, 5);
  for (auto _ : state) {
    for (int direction : {0, 1}) {
      list.ResetContent();
      std::vector<const CDATAGDictionary*> order;
      for (const auto& entry : Entries()) order.push_back(entry.get());
      std::stable_sort(order.begin(), order.end(), [direction](const CDATAGDictionary* a, const CDATAGDictionary* b) {
        return CompareDictionaryWords(Headword(*a, direction), Headword(*b, direction)) < 0;
      });
      for (const CDATAGDictionary* entry : order) {
        const int row = list.AddItem(CDictionaryRows::FormatEntry(*entry, direction, false), 0xFFFF, 0, 0);
        list.SetItemData(row, reinterpret_cast<UINT_PTR>(entry));
      }
    }
    benchmark::DoNotOptimize(list.GetCount());
  }
}

// The list filled native word first; the search text is three letters of a headword near the
// end that no earlier row's head holds. The row texts are read out once, for the reference.
struct SearchCase {
  std::vector<std::wstring> texts;
  std::wstring search;
};

SearchCase MakeSearchCase(TOwnerDrawListBox& list, CDictionaryRows& rows) {
  rows.Reset(0);
  for (const auto& entry : Entries()) rows.Insert(entry.get());
  rows.AddSortedRows(list, false);
  SearchCase out;
  for (int row = 0; row < list.GetCount(); ++row) {
    ListBoxItem item;
    list.GetItemRecord(row, item);
    out.texts.push_back(item.m_strText);
  }
  const auto head = [](const std::wstring& text) {
    const std::wstring upper = CDictionaryRows::Upper(text);
    return upper.substr(0, upper.find(L':'));
  };
  for (std::size_t row = out.texts.size() - 1; row > 0 && out.search.empty(); --row) {
    // The headword follows its "#Biu" mark.
    const std::wstring text = out.texts[row];
    const std::size_t word = text.find(L"#Biu");
    if (word == std::wstring::npos || text.size() < word + 7) continue;
    const std::wstring candidate = CDictionaryRows::Upper(text.substr(word + 4, 3));
    bool earlier = false;
    for (std::size_t k = 0; k < row && !earlier; ++k) earlier = head(out.texts[k]).find(candidate) != std::wstring::npos;
    if (!earlier && out.texts.size() - row < out.texts.size() / 10) out.search = candidate;
  }
  return out;
}

void DictionarySearchOurs(benchmark::State& state) {
  Stage stage;
  CDictionaryList list(RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0));
  list.Create(kListStyle, kListRect, &stage.parent, 1084, 1, 3, 4, 5);
  CDictionaryRows rows;
  const SearchCase search = MakeSearchCase(list, rows);
  if (search.search.empty()) {
    state.SkipWithError("no search text found near the end");
    return;
  }
  int found = -1;
  for (auto _ : state) {
    found = rows.FindRow(search.search, 0, false);
    benchmark::DoNotOptimize(found);
  }
  state.counters["row"] = found;
}

void DictionarySearchReference(benchmark::State& state) {
  Stage stage;
  CDictionaryList list(RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0));
  list.Create(kListStyle, kListRect, &stage.parent, 1084, 1, 3, 4, 5);
  CDictionaryRows rows;
  const SearchCase search = MakeSearchCase(list, rows);
  if (search.search.empty()) {
    state.SkipWithError("no search text found near the end");
    return;
  }
  int found = -1;
  for (auto _ : state) {
    found = -1;
    for (std::size_t row = 0; row < search.texts.size(); ++row) {
      std::wstring upper = search.texts[row];
      for (auto& ch : upper) ch = static_cast<wchar_t>(std::towupper(ch));
      if (upper.substr(0, upper.find(L':')).find(search.search) != std::wstring::npos) {
        found = static_cast<int>(row);
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["row"] = found;
}

}  // namespace

BENCHMARK(DictionaryFillOurs)->Name("DictionaryFill/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DictionaryFillReference)->Name("DictionaryFill/reference")->Unit(benchmark::kMillisecond);
BENCHMARK(DictionarySearchOurs)->Name("DictionarySearch/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(DictionarySearchReference)->Name("DictionarySearch/reference")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
