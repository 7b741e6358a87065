#include <map>
#include <set>
#include <vector>

#include "data/CDATAGActivitiesManager.h"
#include "data/CDATAGCrossword.h"
#include "data/CDATAGCulturalNotes.h"
#include "data/CDATAGGrammar.h"
#include "data/CDATAGLearningTips.h"
#include "data/GlobalDataManager.h"
#include "data/InfoManager.h"
#include "platform/core/Format.h"
#include "platform/core/NumberParse.h"
#include "platform/core/StringOps.h"

namespace {

constexpr int kFirstChapter = 1;
constexpr int kLastChapter = 30;

// One note a chapter: a chapter named twice, then every chapter 1 to 30 named by none.
template <class Note>
int CheckOnePerChapter(const OwningRecordList* list, const wchar_t* listName, const wchar_t* singular,
                       std::wstring& messages) {
  if (!list || list->IsEmpty()) {
    messages += plat::Format(L"%s list empty\n", listName);
    return FALSE;
  }
  std::map<int, int> firstUse;  // chapter -> ID of the record that named it first
  bool ok = true;
  for (const auto& entry : list->Records()) {
    const auto* note = dynamic_cast<const Note*>(entry.get());
    if (!note) continue;
    const int chapter = plat::WToI(note->m_strChapter);
    const auto [it, added] = firstUse.emplace(chapter, note->m_iID);
    if (!added) {
      messages += plat::Format(L"%s record %u refers to chapter %s which's already been used by record %u\n", listName,
                               static_cast<unsigned>(note->m_iID), note->m_strChapter,
                               static_cast<unsigned>(it->second));
      ok = false;
    }
  }
  for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
    if (firstUse.count(chapter) == 0) {
      messages += plat::Format(L"There is no %s for chapter %d\n", singular, chapter);
      ok = false;
    }
  }
  return ok ? TRUE : FALSE;
}

// Drops the parenthesised parts of a word as the phrase normaliser does, trimming after
// each; false when a "(" has no ")" after it.
bool DropParenthesised(std::wstring& word) {
  plat::Trim(word);
  for (;;) {
    const std::size_t open = word.find(L'(');
    if (open == std::wstring::npos) return true;
    const std::size_t close = word.find(L')', open + 1);
    if (close == std::wstring::npos) return false;
    word.erase(open, close - open + 1);
    plat::Trim(word);
  }
}

int CheckCrossword(OwningRecordList* list, std::wstring& messages) {
  if (!list || list->IsEmpty()) {
    messages += L"Crossword list empty";
    return FALSE;
  }
  for (const auto& entry : list->Records()) {
    auto* word = dynamic_cast<CDATAGCrossword*>(entry.get());
    if (!word) continue;
    if (!DropParenthesised(word->m_strText))
      messages += plat::Format(L"Crossword record %u, ForeignWord does not have matching closing parenthesis\n",
                               static_cast<unsigned>(word->m_iID));
    if (!DropParenthesised(word->m_strText2))
      messages += plat::Format(L"Crossword record %u, NativeWord does not have matching closing parenthesis\n",
                               static_cast<unsigned>(word->m_iID));
  }
  auto& records = list->Records();
  for (std::size_t a = 0; a < records.size(); ++a) {
    const auto* first = dynamic_cast<const CDATAGCrossword*>(records[a].get());
    if (!first) continue;
    for (std::size_t b = a + 1; b < records.size();) {
      const auto* later = dynamic_cast<const CDATAGCrossword*>(records[b].get());
      const bool same = later && plat::CompareNoCase(first->m_strChapter, later->m_strChapter) == 0 &&
                        (plat::CompareNoCase(first->m_strText, later->m_strText) == 0 ||
                         plat::CompareNoCase(first->m_strText2, later->m_strText2) == 0);
      if (!same) {
        ++b;
        continue;
      }
      messages += plat::Format(
          L"Crossword records %u and %u from Chapter %s have either native or foreign words the same. Removing record "
          L"%u\n",
          static_cast<unsigned>(first->m_iID), static_cast<unsigned>(later->m_iID), later->m_strChapter,
          static_cast<unsigned>(later->m_iID));
      list->Remove(later);
    }
  }
  return TRUE;
}

int CheckTableOfContents(const OwningRecordList* list, std::wstring& messages) {
  if (!list || list->IsEmpty()) {
    messages += L"GlobalTableOfContents list empty\n";
    return FALSE;
  }
  bool ok = true;
  for (const auto& entry : list->Records()) {
    const auto* item = dynamic_cast<const CDATAGActivitiesManager*>(entry.get());
    if (!item || item->m_strText.find(L"Chapter") == std::wstring::npos ||
        item->m_strText.find(L"Chapter 00") != std::wstring::npos)
      continue;
    if (item->m_iValue2 == 0 || item->m_iValue3 == 0) {
      messages += plat::Format(L"GlobalTableOfContents Chapter record %u does not have all movie IDs filled\n",
                               static_cast<unsigned>(item->m_iID));
      ok = false;
    }
  }
  return ok ? TRUE : FALSE;
}

int CheckGrammar(const DataMap* map, std::wstring& messages) {
  if (!map || map->IsEmpty()) {
    messages += L"Grammar list empty\n";
    return FALSE;
  }
  std::set<int> named;
  for (const auto& [id, record] : map->Ids()) {
    if (const auto* page = dynamic_cast<const CDATAGGrammar*>(record)) named.insert(plat::WToI(page->m_strChapter));
  }
  bool ok = true;
  for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
    if (named.count(chapter) == 0) {
      messages += plat::Format(L"There is no Grammar entry for chapter %d\n", chapter);
      ok = false;
    }
  }
  return ok ? TRUE : FALSE;
}

}  // namespace

int GlobalDataManager::CheckActivityListsValid(int groupId) {
  std::wstring messages;
  int result = TRUE;
  switch (groupId) {
    case 5:
      result = CheckOnePerChapter<CDATAGCulturalNotes>(GetObjectList(L"CulturalNotes"), L"CulturalNotes",
                                                       L"CulturalNote", messages);
      break;
    case 7:
      result = CheckCrossword(GetObjectList(L"Crossword"), messages);
      break;
    case 8:
      result = CheckOnePerChapter<CDATAGLearningTips>(GetObjectList(L"LearningTips"), L"LearningTips",
                                                      L"LearningTip", messages);
      break;
    case 9:
      result = CheckTableOfContents(GetObjectList(L"GlobalTableOfContents"), messages);
      break;
    case 13:
      result = CheckGrammar(GetIdMap(L"Grammar"), messages);
      break;
    default:
      break;
  }
  if (!messages.empty()) Log(L"CheckActivityListsValid:\n" + messages);
  return result;
}
