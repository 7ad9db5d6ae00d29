// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Trellis

// The standard about dialog: name, version, icon, copyright, the about text, and the
// licences of the parts the app is built from.
Dialog {
    id: dialog
    objectName: "aboutDialog"
    property string applicationName
    property url applicationIcon
    property string applicationLegalese
    property string aboutText
    property string licences
    property string version

    modal: true
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(600, (parent ? parent.width : 600) - 32)

    padding: 24

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: licencesView.visible ? qsTr("About") : qsTr("View Licences")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: licencesView.visible = !licencesView.visible
        }
        Button {
            text: qsTr("Close")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
    onClosed: licencesView.visible = false

    background: Rectangle {
        color: SolidTheme.colors.surfaceContainerHigh
        radius: 28
    }

    contentItem: ColumnLayout {
            id: content
            width: parent.width
            spacing: 12
            RowLayout {
                spacing: 16
                Image {
                    source: dialog.applicationIcon
                    sourceSize: Qt.size(64, 64)
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: dialog.applicationName
                        wrapMode: Text.Wrap
                        font.pixelSize: 22
                        color: SolidTheme.colors.surfaceInk
                    }
                    Text {
                        text: dialog.version
                        font.pixelSize: 14
                        color: SolidTheme.colors.surfaceVariantInk
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: dialog.applicationLegalese
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: SolidTheme.colors.surfaceVariantInk
                    }
                }
            }
            Text {
                id: licencesView
                objectName: "licences"
                visible: false
                Layout.fillWidth: true
                text: dialog.licences
                textFormat: Text.MarkdownText
                linkColor: SolidTheme.colors.primary
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: SolidTheme.colors.surfaceInk
                onLinkActivated: link => Qt.openUrlExternally(link)
            }
            Text {
                objectName: "aboutText"
                visible: !licencesView.visible && text.length > 0
                Layout.fillWidth: true
                text: dialog.aboutText
                textFormat: Text.MarkdownText
                linkColor: SolidTheme.colors.primary
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: SolidTheme.colors.surfaceInk
                onLinkActivated: link => Qt.openUrlExternally(link)
                HoverHandler { cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor }
            }
            Item { implicitHeight: 4; visible: !licencesView.visible }
            Rectangle {
                visible: !licencesView.visible
                Layout.fillWidth: true
                implicitHeight: 1
                color: SolidTheme.colors.outlineVariant
            }
            // Disabled until there is somewhere to send feedback; the tooltip says so.
            Item {
                visible: !licencesView.visible
                implicitWidth: feedback.implicitWidth
                implicitHeight: feedback.implicitHeight
                Layout.alignment: Qt.AlignLeft
                Button {
                    id: feedback
                    enabled: false
                    flat: true
                    text: qsTr("Feedback")
                    icon.source: ""
                    leftPadding: 40
                    Icon {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "feedback"
                        size: 18
                        opacity: 0.38
                    }
                }
                HoverHandler { id: feedbackHover }
                MarkdownToolTip {
                    objectName: "tooltip"
                    text: qsTr("**Feedback**\n\nFeedback is not yet wired up for this application. A future release will let you share feedback from here.")
                    visible: feedbackHover.hovered
                }
            }
        }
}
