import QtQuick
import Tidings

// The stories of Later, Viewed or Dismissed.
StoryList {
    id: screen
    objectName: "storiesScreen"
    readonly property alias list: screen
    focus: true
}
