// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QString>

namespace cairn {

// Completes when `securityKey` is the key of the app's key file below `appFolderUrl`
// (read from the pod each time, not from the key cache). Fails with NotLoggedInException,
// AppEncryptionNotSetupException for a pod without keys, SecurityKeyVerificationException
// for another key.
QCoro::Task<> verifyAppSecurityKey(QString appFolderUrl, QString securityKey);

} // namespace cairn
