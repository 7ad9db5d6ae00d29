#pragma once

#include <optional>

namespace trellis {

// The destination the user last chose, kept under "trellis_last_menu_index".
namespace SolidScaffoldLastIndex {
// None when nothing usable is stored for a menu of `count` items.
std::optional<int> load(int count);
void save(int index);
} // namespace SolidScaffoldLastIndex

} // namespace trellis
