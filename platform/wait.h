// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace platform {

// Beware of the same QCoro: `co_return member;` moves from the member (its return_value
// template takes U&& and moves). Return a local or an explicit copy.
//
// Runs a nested event loop until the task completes and gives its value or rethrows its
// failure. QCoro::waitFor of this QCoro version never returns when the task throws.
template<typename T>
T waitForTask(QCoro::Task<T> &task)
{
    QEventLoop loop;
    std::exception_ptr failure;
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    // The lambda is named, not called as a temporary: the coroutine reads its captures
    // through the closure, which must outlive every resumption.
    const auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await task;
            else
                result.emplace(co_await task);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto wrapper = body();
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

template<typename T>
T waitForTask(QCoro::Task<T> &&task)
{
    return waitForTask(task);
}

} // namespace platform
