// Fills a lesson combo box with the lessons of a track that have an activity of type 1, level by
// level in LessonLevels order: each row the lesson's title, its item data the lesson's course
// item record (which stays in its list). The workshops' lesson choosers share it.
#pragma once

#include <cstdint>

namespace plat {
class CComboBox;
}

// The rows are appended; row 0 is selected when any was added. The selector is a lesson category
// or one of the track selectors of app/lessons/TrackLessons.h. The answer is the walk's: the
// number of levels, or -1 when the learner's track is unknown (nothing is added then).
int FillLessonCombo(plat::CComboBox& combo, std::uint32_t selector);
