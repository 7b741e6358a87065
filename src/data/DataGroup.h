// One data group of a manager: the unit that is saved and loaded, one stream of the
// manager's file named after the group, holding its lists back to back in entry order.
#pragma once

#include <string>
#include <vector>

class DataListDesc;

struct DataGroupEntry {
  DataListDesc* pDesc = nullptr;
  std::wstring strListName;
};

struct DataGroup {
  std::wstring m_strName;
  std::vector<DataGroupEntry> m_entries;
};
