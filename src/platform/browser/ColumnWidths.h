// Column widths of tables: the layout engine reads no <col> width, so every cell of a table
// without a width of its own takes the width of the <col> of its column.
#pragma once

#include <litehtml/litehtml.h>

namespace plat {

void ApplyColumnWidths(const litehtml::element::ptr& root);

}  // namespace plat
