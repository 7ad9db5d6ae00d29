import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Trellis
import Tidings

// The feeds the news comes from: find and add new ones, remove, import and export.
ListView {
    id: screen
    objectName: "feedsScreen"
    function focusFind() { headerItem.findField.forceActiveFocus() }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    leftMargin: 16
    rightMargin: 16
    topMargin: 16
    bottomMargin: 16

    model: FeedListModel {
        id: feeds
        onFailed: message => { problem.text = message; problem.open() }
    }

    header: Column {
        width: screen.width - 32
        property alias findField: find.field
        spacing: 0
        FindFeedsField {
            id: find
            width: parent.width
        }
        Item { width: 1; height: 16 }
        RowLayout {
            width: parent.width
            Label {
                Layout.fillWidth: true
                text: feeds.count === 1 ? "1 feed" : feeds.count + " feeds"
                font.pixelSize: 14
                font.weight: Font.Medium
                color: SolidTheme.colors.surfaceVariantInk
            }
            Button {
                objectName: "importButton"
                text: "Import"
                flat: true
                onClicked: importDialog.open()
                MarkdownToolTip {
                    text: "**Import**\n\nAdd the feeds of an OPML file from another reader. Feeds already listed are skipped."
                    visible: parent.hovered
                }
            }
            Button {
                objectName: "exportButton"
                text: "Export"
                flat: true
                onClicked: exportDialog.open()
                MarkdownToolTip {
                    text: "**Export**\n\nSave the feed list as an OPML file that other readers can import."
                    visible: parent.hovered
                }
            }
        }
    }

    delegate: FeedTile {
        width: screen.width - 32
        onRemove: feeds.remove(index)
    }

    FileDialog {
        id: importDialog
        title: "Import Feeds"
        nameFilters: ["OPML files (*.opml *.xml)", "All files (*)"]
        onAccepted: feeds.importOpml(selectedFile)
    }
    FileDialog {
        id: exportDialog
        title: "Export Feeds"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "opml"
        nameFilters: ["OPML files (*.opml)"]
        onAccepted: feeds.exportOpml(selectedFile)
    }
    Dialog {
        id: problem
        property alias text: problemText.text
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(480, (parent ? parent.width : 480) - 32)
        modal: true
        title: "Could Not Use the File"
        standardButtons: Dialog.Ok
        Label { id: problemText; width: parent.width; wrapMode: Text.Wrap }
    }
}
