// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Trellis
import Tidings

// The feeds the news comes from: find and add new ones, remove, import and export. The find
// field stays at the top; what it found and the feeds scroll under it.
FocusScope {
    id: screen
    objectName: "feedsScreen"
    // Ctrl+F: the field with its words selected, so that typing starts a new search.
    function focusFind() {
        find.field.forceActiveFocus(Qt.ShortcutFocusReason)
        find.field.selectAll()
    }
    readonly property alias finder: found

    FindFeedsModel { id: found }
    // New results are shown from their first.
    Connections {
        target: found
        function onModelReset() { list.positionViewAtBeginning() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FindFeedsField {
            id: find
            model: found
            Layout.fillWidth: true
            Layout.margins: 16
            Layout.bottomMargin: 8
        }

        ListView {
            id: list
            objectName: "feedList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            leftMargin: 16
            rightMargin: 16
            bottomMargin: 16

            model: FeedListModel {
                id: feeds
                onFailed: message => { problem.text = message; problem.open() }
            }

            header: Column {
                width: list.width - 32
                spacing: 0
                Repeater {
                    model: found
                    delegate: FoundFeedTile {
                        width: parent.width
                        addTooltip: found.addTooltip
                        addedTooltip: found.addedTooltip
                        onAdd: found.add(index)
                    }
                }
                Rectangle {
                    visible: found.count > 0
                    width: parent.width
                    height: 1
                    color: SolidTheme.colors.outlineVariant
                }
                Item { width: 1; height: found.count > 0 ? 16 : 0 }
                RowLayout {
                    width: parent.width
                    Label {
                        Layout.fillWidth: true
                        Layout.leftMargin: 16
                        text: feeds.countText
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: SolidTheme.colors.surfaceVariantInk
                    }
                    Button {
                        id: importButton
                        objectName: "importButton"
                        text: qsTr("Import")
                        flat: true
                        onClicked: importDialog.open()
                        FocusRing { shown: importButton.visualFocus; inset: 4 }
                        MarkdownToolTip {
                            text: feeds.importTooltip
                            visible: importButton.hovered || importButton.visualFocus
                        }
                    }
                    Button {
                        id: exportButton
                        objectName: "exportButton"
                        text: qsTr("Export")
                        flat: true
                        onClicked: exportDialog.open()
                        FocusRing { shown: exportButton.visualFocus; inset: 4 }
                        MarkdownToolTip {
                            text: feeds.exportTooltip
                            visible: exportButton.hovered || exportButton.visualFocus
                        }
                    }
                }
            }

            delegate: FeedTile {
                width: list.width - 32
                removeTooltip: feeds.removeTooltip
                onRemove: feeds.remove(index)
            }
        }
    }

    FileDialog {
        id: importDialog
        title: qsTr("Import Feeds")
        nameFilters: [qsTr("OPML files (*.opml *.xml)"), qsTr("All files (*)")]
        onAccepted: feeds.importOpml(selectedFile)
    }
    FileDialog {
        id: exportDialog
        title: qsTr("Export Feeds")
        fileMode: FileDialog.SaveFile
        defaultSuffix: "opml"
        nameFilters: [qsTr("OPML files (*.opml)")]
        onAccepted: feeds.exportOpml(selectedFile)
    }
    Dialog {
        id: problem
        property alias text: problemText.text
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        modal: true
        Overlay.modal: Veil {}
        title: qsTr("Could Not Use the File")
        standardButtons: Dialog.Ok
        Label { id: problemText; width: parent.width; wrapMode: Text.Wrap }
    }
}
