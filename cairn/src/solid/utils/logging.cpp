// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/utils/logging.h"

Q_LOGGING_CATEGORY(lcCairn, "cairn", QtInfoMsg)
