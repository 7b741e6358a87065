// The name of the language-essentials section's chapter (the course item the essentials row of
// the lesson lists leads to): the text variable "ESSENTIAL_CHAPID", empty when missing.
#pragma once

#include <string>

std::wstring GetEssentialChapterId();
