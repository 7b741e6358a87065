/*
 * Reads the variable anew on each call and keeps no copy.
 */
#include "app/EssentialChapter.h"

#include "framework/AppVariables.h"

std::wstring GetEssentialChapterId() { return GetAppString(L"ESSENTIAL_CHAPID"); }
