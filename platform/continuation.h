// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Runs `onValue` with the task's value, or `onError` with its failure, once the task is done,
// but only while `context` is alive: what a screen asked for is dropped when the screen has
// gone. In the spirit of QCoro::connect, with the failure handed over instead of lost.
// The task keeps running either way; only the continuation is dropped.
//   platform::then(findFeeds(text), this,
//                  [this](std::vector<FoundFeed> found) { ... },
//                  [this](std::exception_ptr failure) { ... });
template<typename T, typename OnValue, typename OnError>
void then(QCoro::Task<T> task, const QObject *context, OnValue onValue, OnError onError)
{
    // Everything by value: the coroutine outlives this call.
    [](QCoro::Task<T> task, QPointer<const QObject> context, OnValue onValue, OnError onError) -> QCoro::Task<> {
        std::exception_ptr failure;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                value.emplace(true);
            } else {
                value.emplace(co_await task);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!context)
            co_return;
        if (failure)
            onError(failure);
        else if constexpr (std::is_void_v<T>)
            onValue();
        else
            onValue(std::move(*value));
    }(std::move(task), QPointer<const QObject>(context), std::move(onValue), std::move(onError));
}

// The text of a failure handed to an `onError`, for a log line or a message that shows it.
inline QString describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Waits for every task, all of which run at once, and then rethrows the first failure:
// one failing never leaves the others running unobserved.
inline QCoro::Task<> awaitAll(std::vector<QCoro::Task<>> tasks)
{
    std::exception_ptr failure;
    for (auto &task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace platform
