// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/pod_readiness.h"

#include "cairn/src/solid/api/pod_http.h"
#include "cairn/src/solid/utils/key_manager.h"
#include "cairn/src/solid/utils/logging.h"
#include "cairn/src/solid/utils/pod_paths.h"
#include "platform/errors.h"

namespace cairn {

// The structure test and the key-file URL lookup run before any branch, outside the try, so their
// failures reach the caller.
QCoro::Task<PodReadiness> checkPodReadiness()
{
    PodReadiness readiness;
    readiness.test = co_await initialStructureTest();
    const QString encKeyUrl = co_await getFileUrl(getEncKeyPath());
    if (!readiness.test.complete) {
        // Without the key file the pod was never set up; with it, it only lacks what
        // newer versions of the app add.
        readiness.step = readiness.test.files.contains(encKeyUrl) ? PodStep::setUp : PodStep::update;
        co_return readiness;
    }
    // With the structure complete, a key already known on this device settles the answer without
    // asking the pod.
    if (co_await KeyManager::hasSecurityKey()) {
        readiness.step = PodStep::ready;
        co_return readiness;
    }
    // Set before the try, so an exception from checkResourceStatus leaves askKey in place.
    readiness.step = PodStep::askKey;
    try {
        const ResourceStatus status = co_await checkResourceStatus(encKeyUrl);
        // Any status other than exist gives keyFileMissing, not only an absent file. The status is
        // logged as its integer value.
        if (status != ResourceStatus::exist) {
            qCInfo(lcCairn).noquote()
                << QStringLiteral("[PodReadiness] no keyset found on the server (%1: %2) — skipping the security "
                                  "key prompt.")
                       .arg(encKeyUrl)
                       .arg(int(status));
            readiness.step = PodStep::keyFileMissing;
        }
    } catch (const std::exception &e) {
        qCInfo(lcCairn).noquote() << QStringLiteral("[PodReadiness] keyset check failed: ") + platform::errorText(e);
    }
    co_return readiness;
}

} // namespace cairn
