// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/utils/logging.h"

Q_LOGGING_CATEGORY(lcTrellis, "trellis", QtInfoMsg)
