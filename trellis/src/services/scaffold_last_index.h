// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
