// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Trellis

// Zoom and move a picture under a round opening; Confirm hands back the zoom and the
// offset, which the model renders at full size.
Dialog {
    id: crop
    objectName: "cropDialog"
    property url source
    signal confirmed(real zoom, real offsetX, real offsetY)
    readonly property int viewport: 300

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    padding: 24
    background: Rectangle { color: SolidTheme.colors.surfaceContainerHigh; radius: 28 }
    onAboutToShow: {
        picture.zoom = 1
        picture.offsetX = 0
        picture.offsetY = 0
    }

    header: Label {
        padding: 24
        bottomPadding: 8
        text: qsTr("Crop Profile Picture")
        font.pixelSize: 22
        color: SolidTheme.colors.surfaceInk
    }

    contentItem: ColumnLayout {
        spacing: 12
        Item {
            id: frame
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: crop.viewport
            implicitHeight: crop.viewport
            clip: true
            Image {
                id: picture
                property real zoom: 1
                property real offsetX: 0
                property real offsetY: 0
                readonly property real cover: implicitWidth > 0
                    ? Math.max(crop.viewport / implicitWidth, crop.viewport / implicitHeight) : 1
                source: crop.source
                smooth: true
                width: implicitWidth * cover * zoom
                height: implicitHeight * cover * zoom
                x: crop.viewport / 2 - width / 2 + offsetX
                y: crop.viewport / 2 - height / 2 + offsetY
            }
            // The darkened veil with a round opening.
            Canvas {
                anchors.fill: parent
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.fillStyle = Qt.rgba(0, 0, 0, 0.55)
                    ctx.beginPath()
                    ctx.rect(0, 0, width, height)
                    ctx.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI, true)
                    ctx.fill()
                }
            }
            DragHandler {
                target: null
                property real startX
                property real startY
                onActiveChanged: if (active) { startX = picture.offsetX; startY = picture.offsetY }
                onTranslationChanged: {
                    picture.offsetX = startX + translation.x
                    picture.offsetY = startY + translation.y
                }
            }
            PinchHandler {
                target: null
                onScaleChanged: delta => picture.zoom = Math.max(1, Math.min(8, picture.zoom * delta))
            }
            WheelHandler {
                onWheel: event => picture.zoom = Math.max(1, Math.min(8, picture.zoom * (event.angleDelta.y > 0 ? 1.1 : 1 / 1.1)))
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Pinch or scroll to zoom, drag to reposition")
            font.pixelSize: 12
            color: SolidTheme.colors.surfaceVariantInk
        }
    }

    footer: DialogButtonBox {
        background: Item {}
        Button {
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "cropConfirm"
            text: qsTr("Confirm")
            flat: true
            onClicked: crop.confirmed(picture.zoom, picture.offsetX, picture.offsetY)
        }
    }
}
