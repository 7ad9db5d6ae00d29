// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/utils/logging.h"

Q_LOGGING_CATEGORY(lcNews, "tidings.news", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFeeds, "tidings.feeds", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreens, "tidings.screens", QtInfoMsg)
