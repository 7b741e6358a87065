// Column widths of tables: the layout engine reads no <col> width (it keeps no <col> element in
// its tree), so the columns are noted as the elements are made, and afterwards every cell of a
// table without a width of its own takes the width of the <col> of its column.
#pragma once

#include <litehtml/litehtml.h>

#include <string>
#include <vector>

namespace plat {

// The <col> and <colgroup> widths of every table, tables in document order.
class TableColumns {
 public:
  static constexpr int kMaxColumns = 1000;
  void OnElement(const char* tag, const litehtml::string_map& attributes);
  std::size_t size() const { return m_tables.size(); }
  std::vector<std::string> Widths(std::size_t table) const;

 private:
  struct Entry {
    std::string width;
    int span = 1;
    bool group = false;
  };
  std::vector<std::vector<Entry>> m_tables;
};

void ApplyColumnWidths(const litehtml::element::ptr& root, const TableColumns& columns);

}  // namespace plat
