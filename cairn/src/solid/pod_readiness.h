// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cairn/src/solid/init_pod.h"

#include <QCoroTask>

namespace cairn {

// What a fresh login must do before the app can use the pod. The window and the command
// line both follow this one answer, so that they never disagree about a pod.
enum class PodStep {
    setUp,          // the app's folders are missing: set the pod up under a new security key
    update,         // set up before, only newer files are missing: the existing key authorises adding them
    askKey,         // set up, but no security key is known on this device
    keyFileMissing, // the key file is not on the pod after all: there is nothing to check a key against
    ready,          // set up and the key is known and cached
};

struct PodReadiness {
    PodStep step = PodStep::ready;
    // What is missing, for setUp and update.
    StructureTest test;
};

// Checks the pod of the logged-in user: the app's folders and files first, then whether
// a security key is known here. Fails when the structure cannot be checked (no answer
// from the pod, no session); a failing look at the key file is logged and counts as
// present, so that the person is still asked for the key.
QCoro::Task<PodReadiness> checkPodReadiness();

} // namespace cairn
