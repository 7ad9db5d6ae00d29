// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_RESOURCE_H_
#define RUNNER_RESOURCE_H_

#define IDI_APP_ICON 101

#endif  // RUNNER_RESOURCE_H_
