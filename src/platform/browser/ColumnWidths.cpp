/*
 * Copies column widths onto table cells. A walk over the tree gives each table two passes: the
 * first expands col and colgroup elements into one width per column, the second counts through the
 * cells of each row and sets the width of their column. Rows of an inner table wait for that
 * table's own turn in the walk.
 */
#include "platform/browser/ColumnWidths.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace plat {

namespace {

constexpr int kMaxColumns = 1000;

bool TagIs(const litehtml::element::ptr& el, const char* name) {
  const char* tag = el->get_tagName();
  return tag && std::strcmp(tag, name) == 0;
}

int SpanOf(const litehtml::element::ptr& el, const char* attribute) {
  const char* value = el->get_attr(attribute);
  const int span = value ? std::atoi(value) : 1;
  return span < 1 ? 1 : (span > kMaxColumns ? kMaxColumns : span);
}

// Visits the descendants of a table that belong to it (not to a table inside it).
template <typename Visit>
void ForOwnDescendants(const litehtml::element::ptr& el, const Visit& visit) {
  for (std::size_t i = 0; i < el->get_children_count(); ++i) {
    const litehtml::element::ptr child = el->get_child(static_cast<int>(i));
    if (!child) continue;
    // The visitor's answer says whether to go deeper; an inner table is shown to it but not
    // entered.
    if (!visit(child) || TagIs(child, "table")) continue;
    ForOwnDescendants(child, visit);
  }
}

void ApplyToTable(const litehtml::element::ptr& table) {
  std::vector<std::string> widths;
  ForOwnDescendants(table, [&](const litehtml::element::ptr& el) {
    if (TagIs(el, "col")) {
      const char* width = el->get_attr("width");
      // One entry per spanned column, empty when no width is given: a col of width 50 and span 2
      // followed by a plain col gives 50, 50 and an empty entry.
      for (int k = SpanOf(el, "span"); k > 0 && widths.size() < kMaxColumns; --k) widths.emplace_back(width ? width : "");
      return false;
    }
    if (TagIs(el, "colgroup")) {
      bool hasCols = false;
      for (std::size_t i = 0; i < el->get_children_count(); ++i) {
        if (TagIs(el->get_child(static_cast<int>(i)), "col")) hasCols = true;
      }
      // With col children the group's own width and span are ignored, and the descent visits those
      // children instead.
      if (hasCols) return true;
      const char* width = el->get_attr("width");
      for (int k = SpanOf(el, "span"); k > 0 && widths.size() < kMaxColumns; --k) widths.emplace_back(width ? width : "");
      return false;
    }
    return !TagIs(el, "tr");
  });
  if (widths.empty()) return;
  ForOwnDescendants(table, [&](const litehtml::element::ptr& el) {
    if (!TagIs(el, "tr")) return true;
    std::size_t column = 0;
    for (std::size_t i = 0; i < el->get_children_count() && column < widths.size(); ++i) {
      const litehtml::element::ptr cell = el->get_child(static_cast<int>(i));
      if (!TagIs(cell, "td") && !TagIs(cell, "th")) continue;
      const int span = SpanOf(cell, "colspan");
      // Only a one-column cell without a width of its own takes one. With widths 50, 50, 80, a
      // first cell of colspan 2 moves the count to 2, so the next cell gets 80.
      if (span == 1 && !widths[column].empty() && cell->get_css_width().is_predefined()) {
        litehtml::css_length width;
        width.fromString(widths[column], "auto", -1);
        cell->set_css_width(width);
      }
      column += static_cast<std::size_t>(span);
    }
    return false;
  });
}

void Walk(const litehtml::element::ptr& el, int depth) {
  if (!el || depth > 1000) return;
  if (TagIs(el, "table")) ApplyToTable(el);
  for (std::size_t i = 0; i < el->get_children_count(); ++i) Walk(el->get_child(static_cast<int>(i)), depth + 1);
}

}  // namespace

void ApplyColumnWidths(const litehtml::element::ptr& root) { Walk(root, 0); }

}  // namespace plat
