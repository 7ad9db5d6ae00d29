// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cairn/src/solid/session_hooks.h"

#include "cairn/src/solid/errors.h"

namespace cairn {

namespace {

// The defaults answer "no" to login and "none" for the WebID. Asking for tokens fails with
// NotLoggedInException.
SessionHooks notLoggedIn()
{
    SessionHooks hooks;
    hooks.isUserLoggedIn = []() -> QCoro::Task<bool> { co_return false; };
    hooks.getWebId = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    hooks.getTokensForResource = [](QString, QString) -> QCoro::Task<PodCredentials> {
        throw NotLoggedInException(QStringLiteral("No user is logged in."));
        // The unreachable co_return makes the lambda a coroutine, so the exception travels through
        // the returned task rather than out of the call itself.
        co_return PodCredentials{};
    };
    return hooks;
}

} // namespace

SessionHooks &sessionHooks()
{
    // This is created once, on first use. resetSessionHooks and the session code assign over it in
    // place.
    static SessionHooks hooks = notLoggedIn();
    return hooks;
}

void resetSessionHooks() { sessionHooks() = notLoggedIn(); }

QCoro::Task<bool> sessionIsUserLoggedIn()
{
    const auto hook = sessionHooks().isUserLoggedIn;
    co_return co_await hook();
}

QCoro::Task<std::optional<QString>> sessionWebId()
{
    const auto hook = sessionHooks().getWebId;
    co_return co_await hook();
}

QCoro::Task<PodCredentials> sessionTokensFor(QString url, QString method)
{
    const auto hook = sessionHooks().getTokensForResource;
    // The arguments are moved into the copied hook, which stays alive until it finishes.
    co_return co_await hook(std::move(url), std::move(method));
}

} // namespace cairn
