/*
 * Builds the exercise screen's rows from the chapter's records. The FromChapter functions copy
 * records into plain row structures, and BuildExerciseMenu and BuildGrammarMenu filter those, put
 * headings in, number the exercises and sort the result. An exercise's sequence number is stored
 * under its position in the source list, not its place in the sorted menu, so m_iIndex is what
 * links a row to m_arrSequence. A missing data store gives empty input, not a failure.
 */
#include "screens/lessons/exercise/ExerciseMenu.h"

#include <algorithm>
#include <map>
#include <utility>

#include "data/CDATACActivitiesManager.h"
#include "data/CDATACDragAndMatch.h"
#include "data/CDATACGrammarAction.h"
#include "data/CDATACGrammarManager.h"
#include "data/CDATAGGrammar.h"
#include "data/DataMap.h"
#include "data/GetInfoManager.h"
#include "data/InfoManager.h"
#include "data/OwningRecordList.h"
#include "exercises/ExerciseRecordFields.h"
#include "framework/base/AppVariables.h"
#include "framework/base/Trace.h"
#include "platform/core/Format.h"
#include "platform/core/MessageBox.h"
#include "platform/core/StringTable.h"

namespace exmenu {

namespace {

constexpr int kVocabularyGroup = 2;
constexpr int kDialogGroup = 8;
constexpr int kReadingGroup = 5;
constexpr int kSingleType = 18;
constexpr int kListedOnlyWithDragRecord = 30;
// The two grammar bits work as exclusions: this one drops exercises and the practice bit drops
// topics. With neither set, both kinds are listed.
constexpr int kGrammarTopicsMode = 0x08;
constexpr int kGrammarPracticeMode = 0x20;
// Grammar rows are indexed from 2, so the first two places of the sequence array stay -1.
constexpr int kGrammarFirstIndex = 2;

bool IsKnownType(int type) { return type == 4 || type == 5 || (type >= 8 && type <= 18) || (type >= 27 && type <= 30); }
// Narrower than IsKnownType: types 27 to 30 have numbers in the activity list but count as unknown
// in a grammar list. Type 18 is handled before this test.
bool IsCountedGrammarType(int type) { return type == 4 || type == 5 || (type >= 8 && type <= 17); }

void ShowUnknownTypeMessage() {
  std::wstring text;
  plat::LoadString(kUnknownTypeMessage, text);
  plat::MessageBox(nullptr, text, nullptr, MB_OK);
}

std::unique_ptr<CExerciseMenuItem> Item(std::wstring title, int id, int subId, int type, int kind, int order,
                                        int index) {
  auto item = std::make_unique<CExerciseMenuItem>();
  item->m_strTitle = std::move(title);
  item->m_iID = id;
  item->m_iSubID = subId;
  item->m_iExerciseType = type;
  item->m_iGroupKind = kind;
  item->m_iOrder = order;
  item->m_iIndex = index;
  return item;
}

std::wstring HeadingTitle(int group) {
  switch (group) {
    case kVocabularyGroup: return GetAppString(L"Exercises_Vocabulary");
    case kDialogGroup: return GetAppString(L"Exercises_Dialog");
    case kReadingGroup: return GetAppString(L"Exercises_Reading");
    default: return GetAppString(L"Category" + std::to_wstring(group));
  }
}

// Places skipped when the array grows are filled with -1, the mark for a row without a number. A
// negative position is ignored.
void SetSequence(Menu& menu, int position, int number) {
  if (position < 0) return;
  if (position >= static_cast<int>(menu.m_arrSequence.size()))
    menu.m_arrSequence.resize(static_cast<std::size_t>(position) + 1, -1);
  menu.m_arrSequence[static_cast<std::size_t>(position)] = number;
}

}  // namespace

// The result is the first sort key, which puts vocabulary before dialog and dialog before reading,
// although the group numbers are 2, 8 and 5.
int GroupKind(int group) {
  if (group == kVocabularyGroup) return 1;
  if (group == kDialogGroup) return 2;
  return 3;
}

// Option word 0x03 lists groups 2 and 8. Either of the bits 0x80 and 0x200 lists all three groups,
// and a group other than these is never listed.
bool GroupListed(int group, int optionWord) {
  const bool all = (optionWord & 0x80) || (optionWord & 0x200);
  switch (group) {
    case kVocabularyGroup: return all || (optionWord & 0x01);
    case kDialogGroup: return all || (optionWord & 0x02);
    case kReadingGroup: return all || (optionWord & 0x04);
    default: return false;
  }
}

// Expects the rows of one group next to each other, since a heading is added whenever the group
// differs from that of the last listed row.
Menu BuildExerciseMenu(const std::vector<ActivityRow>& rows, bool listActivity30, int optionWord) {
  Menu menu;
  menu.m_arrSequence.assign(rows.size(), -1);
  // One 16-bit counter per type and side (the dialog group one side, vocabulary and reading the other).
  std::map<std::pair<int, bool>, short> counters;
  int headingGroup = -1;
  bool told = false;
  for (std::size_t position = 0; position < rows.size(); ++position) {
    const ActivityRow& row = rows[position];
    if (!GroupListed(row.m_iGroup, optionWord)) continue;
    // The test is on the activity's number, not its type.
    if (row.m_iNumber == kListedOnlyWithDragRecord && !listActivity30) continue;
    const int kind = GroupKind(row.m_iGroup);
    const int index = static_cast<int>(position);
    if (row.m_iGroup != headingGroup) {
      // The heading takes its first exercise's order. The stable sort therefore keeps it above
      // that exercise, and above the whole group when that order is the lowest in it.
      menu.m_arrItems.push_back(Item(HeadingTitle(row.m_iGroup), row.m_iNumber, row.m_iGroup,
                                     CExerciseMenuItem::kHeadingType, kind, row.m_iOrder, index));
      headingGroup = row.m_iGroup;
    }
    menu.m_arrItems.push_back(Item(GetAppString(L"Exercise" + std::to_wstring(row.m_iType)), row.m_iNumber,
                                   row.m_iGroup, row.m_iType, kind, row.m_iOrder, index));
    if (row.m_iType == kSingleType) {
      SetSequence(menu, index, 0);
    } else if (IsKnownType(row.m_iType)) {
      // A counter starts at -1 and is raised before use, so the first exercise gets 0. Two dialog
      // exercises of type 4 and a reading one of type 4 get 0, 1 and 0. Rows filtered out above
      // are not counted.
      auto it = counters.try_emplace({row.m_iType, row.m_iGroup == kDialogGroup}, static_cast<short>(-1)).first;
      it->second = static_cast<short>(it->second + 1);
      SetSequence(menu, index, it->second);
    } else {
      // The row stays in the menu without a sequence number. The message appears once per build,
      // however many such rows there are.
      ++menu.m_iUnknownTypes;
      if (!told) ShowUnknownTypeMessage();
      told = true;
    }
  }
  std::stable_sort(menu.m_arrItems.begin(), menu.m_arrItems.end(), [](const auto& a, const auto& b) {
    return std::pair(a->m_iGroupKind, a->m_iOrder) < std::pair(b->m_iGroupKind, b->m_iOrder);
  });
  return menu;
}

// "a.htm;Articles;x" gives "Articles". Text without a semicolon gives a numbered title such as
// "Topic 3".
std::wstring TopicTitle(const std::wstring& text, int position) {
  const std::size_t first = text.find(L';');
  if (first == std::wstring::npos) return plat::Format(L"Topic %d", position);
  const std::size_t second = text.find(L';', first + 1);
  return second == std::wstring::npos ? text.substr(first + 1) : text.substr(first + 1, second - first - 1);
}

// Grammar rows come first, and the actions are used only when topics mode finds no row to list.
Menu BuildGrammarMenu(const std::vector<GrammarRow>& rows, const std::vector<GrammarActionRow>& actions,
                      int optionWord) {
  Menu menu;
  menu.m_arrSequence.assign(rows.size() + kGrammarFirstIndex, -1);
  std::map<int, short> counters;
  bool told = false;
  int lastGrammar = -1;
  bool anyTaken = false;
  int index = kGrammarFirstIndex - 1;
  for (const GrammarRow& row : rows) {
    // Raised before any row is skipped, so an index always equals the row's position in the input
    // plus 2.
    ++index;
    int type = 0;
    // A row with an activity is an exercise of that activity's type. Without one it is a topic of
    // type 0, provided its grammar record exists, and is dropped otherwise.
    if (row.m_iActivityType >= 0) {
      type = row.m_iActivityType;
    } else if (!row.m_bHasGrammar) {
      continue;
    }
    if ((optionWord & kGrammarPracticeMode) && type == 0) continue;
    if ((optionWord & kGrammarTopicsMode) && type > 0) continue;
    // The separate flag gives the first listed row a heading even if its grammar id equals the
    // starting value of lastGrammar.
    if (!anyTaken || row.m_iGrammarID != lastGrammar) {
      menu.m_arrItems.push_back(Item(row.m_strGrammarTitle, row.m_iActivityID, row.m_iGrammarID,
                                     CExerciseMenuItem::kHeadingType, 0, 0, index));
    }
    anyTaken = true;
    lastGrammar = row.m_iGrammarID;
    std::wstring title = row.m_strGrammarTitle;
    if (type > 0) {
      title = GetAppString(L"Exercise" + std::to_wstring(type));
      if (type == kSingleType) {
        SetSequence(menu, index, 0);
      } else if (IsCountedGrammarType(type)) {
        // There is one counter per type here, whatever the grammar id: types 4, 9 and 4 get 0, 0
        // and 1.
        short& counter = counters.try_emplace(type, static_cast<short>(-1)).first->second;
        counter = static_cast<short>(counter + 1);
        SetSequence(menu, index, counter);
      } else {
        ++menu.m_iUnknownTypes;
        if (!told) ShowUnknownTypeMessage();
        told = true;
      }
    }
    menu.m_arrItems.push_back(Item(title, row.m_iActivityID, row.m_iGrammarID, type, 0, 0, index));
  }
  if ((optionWord & kGrammarTopicsMode) && menu.m_arrItems.empty()) {
    // Sub-id 0 sorts this heading ahead of the topics, whose sub-ids have kTopicBase added.
    // TopicPage relies on that offset to tell actions from grammar records.
    menu.m_arrItems.push_back(Item(GetAppString(L"Grammar_Topics"), 0, 0, CExerciseMenuItem::kHeadingType, 0, 0, 0));
    int position = 0;
    for (const GrammarActionRow& action : actions) {
      const std::size_t start = action.m_strText.find_first_not_of(L' ');
      // Blank actions take no position, so the numbers in default titles have no gaps.
      if (start == std::wstring::npos) continue;
      ++position;
      menu.m_arrItems.push_back(Item(TopicTitle(action.m_strText, position), 0, action.m_iNumber + kTopicBase, 0, 0, 0,
                                     0));
    }
  }
  // Brings all rows of one grammar id together and, within it, puts topics ahead of exercises.
  // Rows that compare equal keep their input order.
  std::stable_sort(menu.m_arrItems.begin(), menu.m_arrItems.end(), [](const auto& a, const auto& b) {
    if (a->m_iSubID != b->m_iSubID) return a->m_iSubID < b->m_iSubID;
    return a->m_iExerciseType == 0 && b->m_iExerciseType > 0;
  });
  return menu;
}

// The activities are read in the map's sorted order, and that order decides both the sequence
// numbers and where headings are added.
Menu BuildExerciseMenuFromChapter(int optionWord) {
  std::vector<ActivityRow> rows;
  bool listActivity30 = false;
  if (InfoManager* store = GetInfoManager()) {
    ChapterDataManager& chapter = store->GetChapterDataManager();
    if (const DataMap* activities = chapter.GetIdMap(L"ChapterActivitiesManager"); activities && !activities->IsEmpty()) {
      DataMap::Position pos = activities->GetStartPosition();
      while (pos) {
        DWORD id = 0;
        CDATABase* record = nullptr;
        activities->GetNextSorted(pos, id, record);
        if (const auto* a = dynamic_cast<const CDATACActivitiesManager*>(record))
          rows.push_back({exfields::ActivityNumber(*a), exfields::ExerciseType(*a), exfields::ActivityGroup(*a),
                          exfields::ActivityOrder(*a)});
      }
    }
    if (const DataMap* drags = chapter.GetIdMap(L"DragAndMatch"); drags && !drags->IsEmpty()) {
      DataMap::Position pos = drags->GetStartPosition();
      // One matching record is enough, so the search ends at the first.
      while (pos && !listActivity30) {
        DWORD id = 0;
        CDATABase* record = nullptr;
        drags->GetNextSorted(pos, id, record);
        const auto* d = dynamic_cast<const CDATACDragAndMatch*>(record);
        listActivity30 = d && d->m_iActivityID == kListedOnlyWithDragRecord;
      }
    }
  }
  return BuildExerciseMenu(rows, listActivity30, optionWord);
}

Menu BuildGrammarMenuFromChapter(int optionWord) {
  std::vector<GrammarRow> rows;
  std::vector<GrammarActionRow> actions;
  if (InfoManager* store = GetInfoManager()) {
    ChapterDataManager& chapter = store->GetChapterDataManager();
    const DataMap* activities = chapter.GetIdMap(L"ChapterActivitiesManager");
    const DataMap* grammar = store->GetGlobalDataManager().GetIdMap(L"Grammar");
    if (const OwningRecordList* list = chapter.GetObjectList(L"ChapterGrammarManager")) {
      for (const auto& base : list->Records()) {
        const auto* entry = dynamic_cast<const CDATACGrammarManager*>(base.get());
        if (!entry) continue;
        GrammarRow row;
        row.m_iActivityID = entry->m_iActivityID;
        row.m_iGrammarID = entry->m_iGrammarID;
        // An id without an activity record leaves the row's default type, and a missing grammar
        // record leaves the title unset. BuildGrammarMenu decides from these two whether the row
        // is an exercise, a topic or nothing.
        if (const auto* a = activities ? dynamic_cast<const CDATACActivitiesManager*>(
                                             activities->Lookup(static_cast<DWORD>(entry->m_iActivityID)))
                                       : nullptr)
          row.m_iActivityType = exfields::ExerciseType(*a);
        if (const auto* g = grammar ? dynamic_cast<const CDATAGGrammar*>(grammar->Lookup(static_cast<DWORD>(entry->m_iGrammarID)))
                                    : nullptr) {
          row.m_bHasGrammar = true;
          row.m_strGrammarTitle = g->m_strText;
        }
        rows.push_back(std::move(row));
      }
    }
    // Collected in every mode, because only BuildGrammarMenu knows whether the fallback is needed.
    if (const OwningRecordList* list = chapter.GetObjectList(L"GrammarAction")) {
      for (const auto& base : list->Records())
        if (const auto* action = dynamic_cast<const CDATACGrammarAction*>(base.get()))
          actions.push_back({action->m_iValue, action->m_strText});
    }
  }
  return BuildGrammarMenu(rows, actions, optionWord);
}

}  // namespace exmenu
