// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Code points of the Material Icons font (Debian fonts-material-design-icons-iconfont),
// by the icons' own names.
pragma Singleton
import QtQml

QtObject {
    readonly property string family: "Material Icons"
    readonly property var codes: ({
        "newspaper": 0xeb81,
        "schedule": 0xe8b5,
        "history": 0xe889,
        "visibility_off": 0xe8f5,
        "rss_feed": 0xe0e5,
        "restore": 0xe8b3,
        "delete_outline": 0xe92e,
        "info_outline": 0xe88f,
        "info": 0xe88e,
        "error_outline": 0xe001,
        "check_circle_outline": 0xe92d,
        "check_circle": 0xe86c,
        "check": 0xe5ca,
        "menu": 0xe5d2,
        "water": 0xf084,
        "dark_mode": 0xe51c,
        "light_mode": 0xe518,
        "brightness_6": 0xe3ab,
        "refresh": 0xe5d5,
        "feedback": 0xe87f,
        "person": 0xe7fd,
        "person_outline": 0xe7ff,
        "key": 0xe73c,
        "more_vert": 0xe5d4,
        "file_upload": 0xe2c6,
        "file_download": 0xe2c4,
        "add": 0xe145,
        "search": 0xe8b6,
        "done": 0xe876,
        "close": 0xe5cd,
        "open_in_new": 0xe89e,
        // Backup, settings, profile and password
        "backup": 0xe864,
        "warning": 0xe002,
        "exit_to_app": 0xe879,
        "tune": 0xe429,
        "lock": 0xe897,
        "public": 0xe80b,
        "drag_handle": 0xe25d,
        "visibility": 0xe8f4,
        "push_pin": 0xf10d,
        "camera_alt": 0xe3b0,
        "settings": 0xe8b8,
        "vpn_key": 0xe0da,
        "account_circle": 0xe853,
        "key_off": 0xeb84,
        "arrow_back": 0xe5c4,
        "arrow_drop_down": 0xe5c5,
        "playlist_add": 0xe03b,
        "system_update": 0xe62a,
        "folder": 0xe2c7,
        "description": 0xe873,
        "logout": 0xe9ba,
        "login": 0xea77,
        "error": 0xe000,
        "person_add": 0xe7fe,
        "content_copy": 0xe14d
    })
    function glyph(name) {
        const code = codes[name]
        return code === undefined ? "" : String.fromCodePoint(code)
    }
}
