// One text source of a data list: a UTF-8 file named after the list, one record a line,
// its fields tab-separated in the order of the list's field signature.
//
// Escapes: \n, \t and \\. Empty lines and lines starting with "#" are skipped.
// "@key1 text" and "@key2 text" set the two keys of the records that follow.
// "@extra name..." names columns after the signature's, for stored fields that have no
// text form (CourseItems: version, leveltype, tracks, values, goals, level; Introduction:
// scoreref, the activity reference of an objective's score).
// Each record line becomes a text record block that the record class reads itself.
#pragma once

#include <string>
#include <vector>

class DataListDesc;

// Reads the file into the list. False with "file:line: reason" in error on the first
// problem; the list may then hold the records read before it.
bool ReadListSource(const std::string& path, DataListDesc& desc, std::string& error);

// The fields of one line, split at tabs, escapes resolved; false for an unknown escape.
bool SplitSourceLine(const std::string& line, std::vector<std::wstring>& fields);
