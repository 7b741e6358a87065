// Course-wide lookups in the global course data: course items by name, their titles, the
// essentials item and the chapter the placement pretest opens.
#pragma once

#include <string>

class CDATAGCourseItems;

// The first CourseItems record whose name equals the text, ignoring case, and whose lesson
// type is the ID of a lesson level; else the first of that name; null when none.
CDATAGCourseItems* FindCourseItemByName(const std::wstring& name);
// The title of the first course item named exactly so whose type is 1 or above 4; else empty.
std::wstring GetCourseItemText(const std::wstring& name);
// The course item of the language-essentials section: the variable ESSENTIAL_CHAPID.
std::wstring GetEssentialChapterId();
// The chapter of the placement pretest: the string resource PRETEST_CHAPID.
std::wstring GetPretestChapterId();
