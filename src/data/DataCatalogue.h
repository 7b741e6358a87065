// The schema of the three kinds of course data files: every data list with its group (the
// stream that holds it), record class, kind, field signature and whether saving sorts it.
//
// Each manager's rows stand in the order in which it sets its lists up; its groups, in its
// own-group order, are listed beside them. Group 1 ("Info") has no row: its one list is
// made when the group is first used.
#pragma once

#include <span>

#include "platform/core/WinTypes.h"

struct DataCatalogueGroup {
  int iGroup;
  const wchar_t* pszName;
};

struct DataCatalogueList {
  int iGroup;
  const wchar_t* pszListName;
  const char* pszRecordClass;
  int iKind;
  const wchar_t* pszSignature;
  bool bSorted;
};

enum class DataFileKind { User, Global, Chapter };

// The groups of the manager after group 0, in its own-group order.
std::span<const DataCatalogueGroup> CatalogueGroups(DataFileKind file);
// The lists of the manager in the order it sets them up.
std::span<const DataCatalogueList> CatalogueLists(DataFileKind file);

inline constexpr int kInfoGroup = 1;
inline constexpr const wchar_t* kInfoName = L"Info";
inline constexpr const wchar_t* kInfoSignature = L"ISSI";
