// The exercise screens' menus built from the chapter's records: for the exercise screen, the
// activity records of the groups its mode lists, under a heading per group, numbered per type and
// side and sorted by (group kind, order); for the grammar screens, the chapter's grammar list
// (topics and the exercises on them) or, without usable entries, the grammar actions' topics.
// The sequence-number table has one entry per record position, however many records there are.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/CExerciseMenuItem.h"

namespace exmenu {

inline constexpr UINT kUnknownTypeMessage = 40011;
inline constexpr int kTopicBase = 1000000;

// One activity record of the chapter, in its sorted order.
struct ActivityRow {
  int m_iNumber = 0;
  int m_iType = 0;
  int m_iGroup = 0;
  int m_iOrder = 0;
};

// One entry of the chapter's grammar list with what it names: the exercise type of the chapter
// activity it names (-1: none), whether a global grammar record has its grammar id and that
// record's title.
struct GrammarRow {
  int m_iActivityID = 0;
  int m_iGrammarID = 0;
  int m_iActivityType = -1;
  bool m_bHasGrammar = false;
  std::wstring m_strGrammarTitle;
};

// One grammar action: its topic number and text.
struct GrammarActionRow {
  int m_iNumber = 0;
  std::wstring m_strText;
};

struct Menu {
  std::vector<std::unique_ptr<CExerciseMenuItem>> m_arrItems;
  std::vector<int> m_arrSequence;  // by record position; -1 not numbered
  int m_iUnknownTypes = 0;         // records of a type no player knows
  int SequenceAt(int position) const {
    return position >= 0 && position < static_cast<int>(m_arrSequence.size())
               ? m_arrSequence[static_cast<std::size_t>(position)]
               : -1;
  }
};

// The group kind of a group: 1 vocabulary (2), 2 dialog (8), 3 any other.
int GroupKind(int group);
// Whether the option word lists the group.
bool GroupListed(int group, int optionWord);

// The exercise screen's menu. listActivity30: a drag-and-match record names activity 30 (the
// record numbered 30 is listed only then).
Menu BuildExerciseMenu(const std::vector<ActivityRow>& rows, bool listActivity30, int optionWord);
// The grammar screens' menu (option bit 0x08 topics, 0x20 practice).
Menu BuildGrammarMenu(const std::vector<GrammarRow>& rows, const std::vector<GrammarActionRow>& actions,
                      int optionWord);
// The title of a grammar action's topic: the text between its first and second ";", else after
// the first ";", else "Topic %d" with its position among the actions with a text.
std::wstring TopicTitle(const std::wstring& text, int position);

// The same menus from the open chapter's lists.
Menu BuildExerciseMenuFromChapter(int optionWord);
Menu BuildGrammarMenuFromChapter(int optionWord);

}  // namespace exmenu
