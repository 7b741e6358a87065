/*
 * Holds the fixed tables that describe the user, global and chapter data files, and hands them out
 * by file kind. Each file has a table of groups and a table of lists, joined by the group number
 * in the first column; one group can own several lists. The lists also name the record class and
 * give a letter string for its fields. Nothing here is computed or changed at run time, so callers
 * only walk the returned spans.
 */
#include "data/DataCatalogue.h"

namespace {

// The user file's numbers, 40 to 43, occur in neither of the other files, and each group owns
// exactly one list.
constexpr DataCatalogueGroup kUserGroups[] = {
    {40, L"Progress"}, {41, L"Statistics"}, {42, L"Preferences"}, {43, L"Track"}};

// Numbers run from 1 to 22 without a gap. A group's name need not be a list's name: group 9 is
// "GlobalContent" but its list is "GlobalTableOfContents". Group 1 has no row in kGlobalLists, so
// a search for its lists by number finds none.
constexpr DataCatalogueGroup kGlobalGroups[] = {
    {1, L"Info"},           {2, L"Courses"},
    {3, L"CourseItems"},    {4, L"Tuvora"},
    {5, L"CulturalNotes"},  {6, L"CulturalMovies"},
    {7, L"Crossword"},      {8, L"LearningTips"},
    {9, L"GlobalContent"},  {10, L"GenericNotes"},
    {11, L"Alphabet"},      {12, L"Dictionary"},
    {13, L"Grammar"},       {14, L"GlobalSounds"},
    {15, L"Talents"},       {16, L"ChapterCategoryImpl"},
    {17, L"AllChaptersActivities"}, {18, L"Phrases"},
    {19, L"LessonTypes"},   {20, L"AudioRes"},
    {21, L"OnlineRes"},     {22, L"Conjug"}};

// The order here is not numeric: 35 to 39 follow 30, and 31 to 34 come after them. Find a group by
// its number, never by its index. Groups 1 and 22 have the same number and name as in the global
// file, and group 1 again has no list row. ChapterDataManager::CheckActivityListsValid switches on
// 23, 25 and 27 from this table.
constexpr DataCatalogueGroup kChapterGroups[] = {
    {1, L"Info"},           {23, L"ActivitiesManager"}, {24, L"GrammarManager"}, {25, L"Vocabulary"},
    {26, L"StoryAndAction"}, {27, L"HowDoYouSay"},     {28, L"FillInTheBlank"}, {29, L"GrammarAction"},
    {30, L"DragAndMatch"},  {35, L"SimsAOSrc"},         {36, L"SimsAOAct"},      {37, L"SimsState"},
    {38, L"SimsTrans"},     {39, L"SimsUtter"},         {31, L"Introduction"},   {32, L"DialogManager"},
    {33, L"VocabWordByWord"}, {34, L"MatchItExersizes"}, {22, L"Conjug"}};

// Columns are the group number, the list name, the record class, a 1 or 2, the letter string and a
// flag. The 2 goes with lists that are reached as ID maps, such as Track, and the 1 with plain
// lists, such as Progress. These record classes have no text table, so the letters here do not
// mirror one.
constexpr DataCatalogueList kUserLists[] = {
    {40, L"Progress", "CDATAUsrProgress", 1, L"SSS", false},
    {41, L"Statistics", "CDATAUsrStatistics", 1, L"SSS", false},
    {42, L"Preferences", "CDATAUsrPreferences", 1, L"SSS", false},
    {43, L"Track", "CDATAUsrTrack", 2, L"II", false}};

constexpr DataCatalogueList kGlobalLists[] = {
    {2, L"Courses", "CDATAGCourse", 2, L"ISISSSSB", false},
    {3, L"CourseItems", "CDATAGCourseItems", 1, L"IISISISB", true},
    {4, L"Tuvora", "CDATATuvora", 1, L"", true},
    {5, L"CulturalNotes", "CDATAGCulturalNotes", 1, L"ISSS", false},
    {6, L"CulturalMovies", "CDATAGCulturalMovies", 2, L"ISS", false},
    {6, L"CulturalMovieNotes", "CDATAGCulturalMovieNotes", 1, L"IISSSSSS", false},
    {7, L"Crossword", "CDATAGCrossword", 1, L"ISSS", false},
    {8, L"LearningTips", "CDATAGLearningTips", 1, L"ISSS", false},
    {9, L"GlobalTableOfContents", "CDATAGActivitiesManager", 1, L"ISSSSSIII", false},
    {10, L"GenericNotes", "CDATAGGenericNotes", 2, L"ISS", false},
    {11, L"ForeignAlphabet", "CDATAGForeignAlphabet", 1, L"IS", false},
    {11, L"NativeAlphabet", "CDATAGNativeAlphabet", 1, L"IS", false},
    {12, L"Dictionary", "CDATAGDictionary", 2, L"ISSSSBBS", false},
    {12, L"DictionaryTopics", "CDATAGDictionaryTopics", 2, L"ISS", false},
    {12, L"DictionaryManager", "CDATAGDictionaryManager", 1, L"IIII", false},
    {13, L"Grammar", "CDATAGGrammar", 2, L"IISSSSSI", false},
    {13, L"GrammarCategories", "CDATAGGrammarCategories", 2, L"IS", false},
    {14, L"GlobalSounds", "CDATAGGlobalSounds", 1, L"ISB", false},
    {15, L"Talents", "CDATAGTalents", 2, L"IS", false},
    {16, L"ChapterActivitiesImplementations", "CDATAGActivitiesImplementation", 2, L"ISSS", false},
    {16, L"ChapterActivitiesCategories", "CDATAGActivityCategory", 2, L"ISSSS", false},
    {17, L"AllChaptersActivities", "CDATAGAllChaptersActivities", 1, L"IIISSSII", true},
    {18, L"Phrases", "CDATAPhrase", 2, L"ISSSSSS", false},
    {18, L"PhrasePart", "CDATAPhrasePart", 1, L"IIIIS", false},
    {19, L"LessonLevels", "CDATAGLessonType", 1, L"ISSI", false},
    {19, L"LessonCategories", "CDATAGLessonCategory", 1, L"ISSI", false},
    {19, L"LessonSubCategories", "CDATAGLessonSubCategory", 1, L"IISSI", false},
    {20, L"AudioResources", "CDATAGAudioResource", 2, L"ISSSSI", false},
    {21, L"OnlineCategories", "CDATAGOnlineResourceCategory", 2, L"ISSI", false},
    {21, L"OnlineResources", "CDATAGOnlineResource", 2, L"IISSSI", false},
    {22, L"Tenses", "CDATAGTense", 1, L"ISSS", false},
    {22, L"Persons", "CDATAGPerson", 1, L"ISSSI", false},
    {22, L"Verbs", "CDATAGVerb", 1, L"ISSSSSI", false}};

// In set-up order: the introduction, dialogs, word-by-word vocabulary and match-it lists
// come first, then the rest in file order.
constexpr DataCatalogueList kChapterLists[] = {
    {31, L"Introduction", "CDATACIntroduction", 2, L"ISISSSBSSB", false},
    {32, L"DialogManager", "CDATACDialogManager", 1, L"IIIIIBBBSSIISSB", true},
    {33, L"VocabWordByWord", "CDATACVocabWordByWord", 2, L"IISSSBBSSB", false},
    {34, L"MatchItExersizes", "CDATACMatchItExersizes", 2, L"IIBSSBSISSIBSSBSSSSSB", false},
    {23, L"ChapterActivitiesManager", "CDATACActivitiesManager", 2, L"IIISSII", true},
    {24, L"ChapterGrammarManager", "CDATACGrammarManager", 1, L"III", false},
    {25, L"Headings", "CDATACHeadings", 2, L"ISIS", true},
    {25, L"Vocabulary", "CDATACVocabulary", 2, L"IIIISSSSSBBBBBBBSIIS", true},
    {25, L"HearInContext", "CDATACHearInContext", 1, L"III", false},
    {26, L"Characters", "CDATACStoryAndActionCharacters", 2, L"ISIBI", false},
    {26, L"StoryAndAction", "CDATACStoryAndAction", 2, L"IISSSSII", true},
    {26, L"WordByWord", "CDATACWordByWord", 1, L"IISSS", false},
    {27, L"HowDoYouSay", "CDATACHowDoYouSay", 1, L"ISSBBSSSB", false},
    {28, L"Feedbacks", "CDATACFeedBack", 2, L"ISS", false},
    {28, L"Blanks", "CDATACBlanks", 1, L"IIISI", false},
    {28, L"FillInTheBlankQuestions", "CDATACQuestions", 2, L"IIBSSSSB", false},
    {28, L"ReadingActivities", "CDATACReadingActivities", 2, L"ISSI", true},
    {29, L"GrammarAction", "CDATACGrammarAction", 1, L"IIISBBSBBSSBSBSSB", true},
    {30, L"DragAndMatch", "CDATACDragAndMatch", 2, L"IIBS", false},
    {30, L"StaticPrompts", "CDATACStaticPrompts", 2, L"IISBBS", false},
    {30, L"DraggablePrompts", "CDATACDraggablePrompts", 2, L"IISBS", false},
    {30, L"DragManager", "CDATACDragManager", 1, L"IIIISB", false},
    {36, L"SimAOAct", "CDATACSimAOACT", 1, L"IIIIIII", false},
    {35, L"SimAOSrc", "CDATACSimAOSRC", 1, L"IIIIIIS", false},
    {37, L"State", "CDATACSimSTATE", 1, L"IIIIIIIIIIISIIIIIIIIIIISSI", false},
    {38, L"Trans", "CDATACSimTRANS", 1, L"IIISIIIIIIIIIIIIIIIIIIII", false},
    {39, L"Utter", "CDATACSimUTTER", 1, L"IIIIIIIISISSSSSSIIIIISSSSS", false},
    {22, L"Tenses", "CDATAGTense", 1, L"ISSS", false},
    {22, L"Persons", "CDATAGPerson", 1, L"ISSSI", false},
    {22, L"Verbs", "CDATAGVerb", 1, L"ISSSSSI", false}};

}  // namespace

// The spans refer to constant arrays that live as long as the program, so a caller may keep them.
// Their length comes from the array, so a new row needs no count adjusted.
std::span<const DataCatalogueGroup> CatalogueGroups(DataFileKind file) {
  switch (file) {
    case DataFileKind::User:
      return kUserGroups;
    case DataFileKind::Global:
      return kGlobalGroups;
    // Chapter leaves the switch for the final return, which also serves a value outside the
    // enumeration, so there is a result on each path.
    case DataFileKind::Chapter:
      break;
  }
  return kChapterGroups;
}

// Pairs with CatalogueGroups: pass the same file kind to both, because a number such as 22 occurs
// in two files. The rows come in table order, which for a chapter is the set-up order and differs
// from the order of its groups.
std::span<const DataCatalogueList> CatalogueLists(DataFileKind file) {
  switch (file) {
    case DataFileKind::User:
      return kUserLists;
    case DataFileKind::Global:
      return kGlobalLists;
    case DataFileKind::Chapter:
      break;
  }
  // Chapter lists are the fallback here as well, so both functions answer an unknown kind with
  // tables of the same file.
  return kChapterLists;
}
