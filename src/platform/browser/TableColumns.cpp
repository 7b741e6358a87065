/*
 * Gives table cells the widths of their columns in two stages. OnElement notes col and colgroup
 * entries under the latest table while elements are being made; ApplyTo later walks the finished
 * tree and pairs the n-th table it meets with the n-th list noted. The pairing rests on both sides
 * counting tables in document order, so ApplyTo belongs after the last OnElement call.
 */
#include "platform/browser/TableColumns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {


bool TagIs(const litehtml::element::ptr& el, const char* name) {
  const char* tag = el->get_tagName();
  return tag && std::strcmp(tag, name) == 0;
}

// A missing, zero, negative or non-numeric span counts as 1, so the column position in a row
// always moves forward.
int SpanOf(const litehtml::element::ptr& el, const char* attribute) {
  const char* value = el->get_attr(attribute);
  const int span = value ? std::atoi(value) : 1;
  return span < 1 ? 1 : (span > TableColumns::kMaxColumns ? TableColumns::kMaxColumns : span);
}

// Visits the descendants of a table that belong to it (not to a table inside it).
template <typename Visit>
void ForOwnDescendants(const litehtml::element::ptr& el, const Visit& visit) {
  // A false result from visit keeps the walk out of that child. A nested table is itself visited,
  // but not entered.
  for (std::size_t i = 0; i < el->get_children_count(); ++i) {
    const litehtml::element::ptr child = el->get_child(static_cast<int>(i));
    if (!child) continue;
    if (!visit(child) || TagIs(child, "table")) continue;
    ForOwnDescendants(child, visit);
  }
}

void ApplyToTable(const litehtml::element::ptr& table, const std::vector<std::string>& widths) {
  if (widths.empty()) return;
  bool changed = false;
  ForOwnDescendants(table, [&](const litehtml::element::ptr& el) {
    if (!TagIs(el, "tr")) return true;
    std::size_t column = 0;
    // The column is a grid position, not a cell number: after a first cell with colspan 2, the
    // second cell takes widths[2].
    for (std::size_t i = 0; i < el->get_children_count() && column < widths.size(); ++i) {
      const litehtml::element::ptr cell = el->get_child(static_cast<int>(i));
      if (!TagIs(cell, "td") && !TagIs(cell, "th")) continue;
      const int span = SpanOf(cell, "colspan");
      // A cell's own width attribute wins, and a cell over several columns gets none, since no
      // single column width fits it.
      if (span == 1 && !widths[column].empty() && !cell->get_attr("width")) {
        litehtml::css_length width;
        width.fromString(widths[column], "auto", -1);
        cell->set_css_width(width);
        changed = true;
      }
      column += static_cast<std::size_t>(span);
    }
    // The row's cells are done here; tables inside them are reached by Walk under their own
    // number.
    return false;
  });
  // The table's grid takes its column widths from the cells when it is built: build it again.
  if (changed) table->init();
}

void Walk(const litehtml::element::ptr& el, int depth, const TableColumns& columns, std::size_t& table) {
  if (!el || depth > 1000) return;
  if (TagIs(el, "table")) {
    if (table < columns.size()) ApplyToTable(el, columns.Widths(table));
    // Counted before the children are walked, so a nested table gets a later number than the one
    // around it, as in m_tables.
    ++table;
  }
  for (std::size_t i = 0; i < el->get_children_count(); ++i) Walk(el->get_child(static_cast<int>(i)), depth + 1, columns, table);
}

}  // namespace

void TableColumns::OnElement(const char* tag, const litehtml::string_map& attributes) {
  if (!tag) return;
  const std::string name = tag;
  if (name == "table") {
    m_tables.emplace_back();
    return;
  }
  if ((name != "col" && name != "colgroup") || m_tables.empty()) return;
  auto& entries = m_tables.back();
  // The first col after a colgroup replaces it, so the same columns are not counted twice.
  if (name == "col" && !entries.empty() && entries.back().group) entries.pop_back();
  Entry entry;
  entry.group = name == "colgroup";
  const auto width = attributes.find("width");
  if (width != attributes.end()) entry.width = width->second;
  const auto span = attributes.find("span");
  entry.span = span == attributes.end() ? 1 : std::clamp(std::atoi(span->second.c_str()), 1, kMaxColumns);
  entries.push_back(entry);
}

// Expands the entries to one width per column: "50" with span 2 followed by "30" gives 50, 50, 30.
// A column without a width keeps its place as an empty string. The index must be below size().
std::vector<std::string> TableColumns::Widths(std::size_t table) const {
  std::vector<std::string> widths;
  for (const Entry& entry : m_tables[table]) {
    for (int k = 0; k < entry.span && widths.size() < static_cast<std::size_t>(kMaxColumns); ++k) widths.push_back(entry.width);
  }
  return widths;
}

void TableColumns::ApplyTo(const litehtml::element::ptr& root) const {
  std::size_t table = 0;
  Walk(root, 0, *this, table);
}

}  // namespace plat
