// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// One category per part of the app, info and above by default; debug lines show with
// QT_LOGGING_RULES="tidings.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcNews)    // the lists kept on the device, the story cache and the news service
Q_DECLARE_LOGGING_CATEGORY(lcFeeds)   // reading feeds
Q_DECLARE_LOGGING_CATEGORY(lcScreens) // start-up and the screens
