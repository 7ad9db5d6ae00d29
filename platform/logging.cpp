// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "platform", QtInfoMsg)
