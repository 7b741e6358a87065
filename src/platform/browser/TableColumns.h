// The <col> and <colgroup> widths of a page's tables. The layout engine reads no <col> width (it
// keeps no <col> element in its tree), so the columns are noted as the elements are made, and
// afterwards every cell of a table without a width of its own takes the width of its column.
#pragma once

#include <litehtml/litehtml.h>

#include <string>
#include <vector>

namespace plat {

class TableColumns {
 public:
  static constexpr int kMaxColumns = 1000;
  void OnElement(const char* tag, const litehtml::string_map& attributes);
  std::size_t size() const { return m_tables.size(); }
  std::vector<std::string> Widths(std::size_t table) const;
  // Gives the cells of the page's tables (in document order) their columns' widths.
  void ApplyTo(const litehtml::element::ptr& root) const;

 private:
  struct Entry {
    std::string width;
    int span = 1;
    bool group = false;
  };
  std::vector<std::vector<Entry>> m_tables;
};

}  // namespace plat
