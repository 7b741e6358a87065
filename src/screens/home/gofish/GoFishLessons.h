// The card game's lesson choosers: the lessons of a type, level by level, that offer the card
// game (a chapter activity with value 10 and type 19). An entry's text is the course item's
// title and its item data the record; the record's name opens the chapter.
#pragma once

class CDATAGCourseItems;
namespace plat {
class CComboBox;
}

// What a chooser is filled for.
struct GoFishChooser {
  plat::CComboBox* m_pCombo = nullptr;
  int m_iLessonType = 0;
};

// Adds the item when its lesson type is the chooser's and its chapter offers the card game.
void AddLessonItem(GoFishChooser& chooser, CDATAGCourseItems& item);
// Fills the chooser by the track walk of the mode (0x20000 every lesson, 0x40000 the learner's
// track, 0x80000 the learner's own track, else a category): the number of levels visited, or -1
// for a learner's track that names no known category.
int FillGoFishLessonCombo(GoFishChooser& chooser, unsigned mode);
// The course item of the chooser's selected entry, or null.
CDATAGCourseItems* SelectedLesson(plat::CComboBox& combo);
