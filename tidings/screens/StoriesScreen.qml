// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import Tidings

// The stories of Later, Viewed or Dismissed.
StoryList {
    id: screen
    objectName: "storiesScreen"
    readonly property alias list: screen
    focus: true
}
