// The learner's exercise results and the questions the lesson screens ask about a chapter.
//
// A result is one record of the learner's "Progress" list, keyed by (chapter, kind, type,
// item, reserved); the exercises of a chapter are its records in the global list
// "AllChaptersActivities". Nothing is cached: every call reads both lists afresh.
//
// Activity kinds: 2 vocabulary, 5 reading, 7 a further kind, 8 dialog, 9 conversation; 3
// stands for dialog and reading together (8, then 5) in the per-kind questions.
#pragma once

#include <string>

// Stores a result. An empty chapter text files it under the main frame's current chapter.
// The score is kept within 0 to 100 (a negative score is no score at all, stored as 0). The
// date text is the local date and time, "MM/DD/YY HH:MM". A result of the same key is
// replaced; the learner's file is saved when saveNow is non-zero or on every third change.
void RecordExerciseScore(int kind, int type, int score, int item, int total, int saveNow,
                         const std::wstring& chapter, int reserved);
// 1 with score and total filled when a result of that chapter (exactly, case included),
// kind, type and item exists; 0 leaving both untouched otherwise.
int GetExerciseScore(const std::wstring& chapter, int kind, int type, int item, int* score, int* total);
// 1 when every counted exercise of the kind has a result for its first occurrence, else 0.
int GetChapterActivityScore(const std::wstring& chapter, int kind);
// The chapter's rounded percentage over the kinds 2, 8, 5, 7 and 9; -1 for no score.
int GetChapterScore(const std::wstring& chapter);
// The rounded percentage of one kind (3: dialog and reading), the summed points for kind 9;
// -1 for no score.
int GetChapterKindScore(const std::wstring& chapter, int kind);
// 1 when GetChapterScore gives a score, else 0.
int HasChapterScore(const std::wstring& chapter);

// Where an empty chapter text comes from: the application installs the main frame's current
// chapter number. Without a source the chapter stays empty.
using CurrentChapterSource = std::wstring (*)();
// The source before.
CurrentChapterSource SetCurrentChapterSource(CurrentChapterSource source);
