// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// The app-bar buttons, where the menu sits, the window size and the login page: edited
// here, stored only by Save.
Dialog {
    id: dialog
    objectName: "preferencesDialog"
    modal: true
    closePolicy: Popup.CloseOnEscape
    Overlay.modal: Veil {}
    anchors.centerIn: Overlay.overlay
    width: Math.min(400 + 48, (parent ? parent.width : 448) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 700) - 32)
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }

    property SolidPreferencesDialogModel model: SolidPreferencesDialogModel {}
    onAboutToShow: model.start()

    header: RowLayout {
        spacing: 12
        Item { implicitWidth: 12 }
        Icon { name: "tune"; color: SolidTheme.colors.surfaceInk }
        Label {
            Layout.topMargin: 24
            Layout.bottomMargin: 8
            text: qsTr("Settings")
            font.pixelSize: 22
            color: SolidTheme.colors.surfaceInk
        }
        Item { Layout.fillWidth: true }
    }

    component Heading: Label {
        font.pixelSize: 15
        font.bold: true
        color: SolidTheme.colors.surfaceInk
        Layout.topMargin: 4
    }
    component Note: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: SolidTheme.colors.surfaceVariantInk
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: SolidTheme.colors.outlineVariant
    }

    contentItem: Flickable {
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: !rows.dragging
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 10

            Heading { text: qsTr("Button Order") }
            Rectangle {
                Layout.fillWidth: true
                radius: 12
                color: SolidTheme.colors.surfaceContainer
                implicitHeight: buttonsColumn.implicitHeight + 16
                ColumnLayout {
                    id: buttonsColumn
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 4
                    Note {
                        visible: dialog.model.buttons.length === 0
                        text: qsTr("No configurable buttons available.")
                    }
                    Note {
                        visible: dialog.model.buttons.length > 0
                        text: qsTr("Drag to reorder buttons. Use the eye icon to toggle visibility, and the menu icon to move to overflow on narrow screens:")
                    }
                    Column {
                        id: rows
                        property bool dragging: false
                        readonly property int rowHeight: 44
                        Layout.fillWidth: true
                        Repeater {
                            model: dialog.model.buttons
                            delegate: Item {
                                id: row
                                required property var modelData
                                required property int index
                                objectName: "prefButton_" + modelData.id
                                width: rows.width
                                height: rows.rowHeight
                                z: handle.active ? 2 : 1
                                Rectangle {
                                    id: face
                                    width: parent.width
                                    height: parent.height
                                    y: handle.active ? handle.translation.y : 0
                                    radius: 8
                                    color: handle.active ? SolidTheme.colors.surfaceContainerHighest : "transparent"
                                    RowLayout {
                                        anchors.fill: parent
                                        spacing: 4
                                        Icon {
                                            name: "drag_handle"
                                            Layout.leftMargin: 4
                                            DragHandler {
                                                id: handle
                                                target: null
                                                yAxis.enabled: true
                                                xAxis.enabled: false
                                                onActiveChanged: {
                                                    rows.dragging = active
                                                    if (!active) {
                                                        const to = Math.max(0, Math.min(dialog.model.buttons.length - 1,
                                                            row.index + Math.round(translation.y / rows.rowHeight)))
                                                        dialog.model.move(row.index, to)
                                                    }
                                                }
                                            }
                                        }
                                        Icon {
                                            name: row.modelData.icon
                                            opacity: row.modelData.isVisible ? 1 : 0.38
                                            HoverHandler { id: iconHover }
                                            MarkdownToolTip { text: row.modelData.tooltip; visible: iconHover.hovered }
                                        }
                                        Label {
                                            Layout.fillWidth: true
                                            // The label may be a markdown tooltip: its heading, as plain text.
                                            text: row.modelData.label.split("\n")[0].replace(/\*/g, "")
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            opacity: row.modelData.isVisible ? 1 : 0.38
                                            color: SolidTheme.colors.surfaceInk
                                        }
                                        IconButton {
                                            objectName: "visibility_" + row.modelData.id
                                            iconName: row.modelData.isVisible ? "visibility" : "visibility_off"
                                            tooltip: row.modelData.isVisible
                                                     ? qsTr("**Hide button**\n\nTake this button off the AppBar.")
                                                     : qsTr("**Show button**\n\nPut this button back on the AppBar.")
                                            onClicked: dialog.model.toggleVisible(row.index)
                                        }
                                        IconButton {
                                            objectName: "overflow_" + row.modelData.id
                                            iconName: row.modelData.showInOverflow ? "more_vert" : "push_pin"
                                            tooltip: row.modelData.showInOverflow
                                                     ? qsTr("**Show in AppBar**\n\nShow this button on the AppBar itself.")
                                                     : qsTr("**Move to overflow menu**\n\nKeep this button in the menu at the end of the AppBar instead.")
                                            onClicked: dialog.model.toggleOverflow(row.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Divider {}
            Heading { text: qsTr("Menu Layout") }
            Note { text: qsTr("On narrow screens, choose where the main navigation items appear.") }
            SwitchDelegate {
                objectName: "menuInBottomBar"
                Layout.fillWidth: true
                text: qsTr("Show menu in bottom bar")
                checked: dialog.model.menuInBottomBar
                onToggled: dialog.model.menuInBottomBar = checked
            }
            Note {
                Layout.leftMargin: 16
                Layout.rightMargin: 64
                text: qsTr("When on, page buttons sit along the bottom edge. When off, page buttons sit in the menu drawer. The login and security key remain in the menu drawer.")
            }

            Divider {}
            Heading { text: qsTr("Window Size") }
            Note { text: qsTr("The size of the app window on the desktop, in pixels.") }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    TextField {
                        objectName: "windowWidth"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Width")
                        text: dialog.model.widthText
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                        onTextEdited: dialog.model.widthText = text
                    }
                    Text {
                        objectName: "widthError"
                        visible: text.length > 0
                        text: dialog.model.widthError
                        font.pixelSize: 12
                        color: SolidTheme.colors.error
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    TextField {
                        objectName: "windowHeight"
                        Layout.fillWidth: true
                        placeholderText: qsTr("Height")
                        text: dialog.model.heightText
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                        onTextEdited: dialog.model.heightText = text
                    }
                    Text {
                        objectName: "heightError"
                        visible: text.length > 0
                        text: dialog.model.heightError
                        font.pixelSize: 12
                        color: SolidTheme.colors.error
                    }
                }
            }
            SwitchDelegate {
                id: rememberSwitch
                objectName: "rememberSize"
                Layout.fillWidth: true
                text: qsTr("Remember the size between sessions")
                checked: dialog.model.remember
                onToggled: dialog.model.remember = checked
                MarkdownToolTip {
                    text: qsTr("\n            **Remember the size**\n\n            When on, the size you leave the window at is remembered and the\n            app opens that way next time. When off, the app opens at the size\n            set here however you resize it in between.\n\n            ")
                    visible: rememberSwitch.hovered
                }
            }

            Divider { visible: dialog.model.hasLoginSection }
            Heading { visible: dialog.model.hasLoginSection; text: qsTr("Login Page") }
            Note {
                visible: dialog.model.hasLoginSection
                text: qsTr("The app works without a Solid Pod. You can log in to your Pod at any time from within the app.")
            }
            SwitchDelegate {
                id: loginSwitch
                objectName: "showLoginPage"
                visible: dialog.model.hasLoginSection
                Layout.fillWidth: true
                text: qsTr("Show the login page on start-up")
                checked: dialog.model.showLoginPage
                onToggled: dialog.model.showLoginPage = checked
                MarkdownToolTip {
                    text: qsTr("\n            **Show the login page**\n\n            When on, the app opens on its login page, from where you can log\n            in to your Solid Pod or carry on without one. When off, the app\n            opens straight into its own pages, as though you had chosen to\n            continue. You are still logged in automatically if you chose to\n            stay signed in.\n\n            ")
                    visible: loginSwitch.hovered
                }
            }
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            objectName: "preferencesDefault"
            text: qsTr("Default")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ResetRole
            onClicked: dialog.model.restoreDefaults()
        }
        Button {
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "preferencesSave"
            text: qsTr("Save")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: if (dialog.model.save()) dialog.close()
        }
    }
}
