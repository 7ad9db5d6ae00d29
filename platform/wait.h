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
    if constexpr (std::is_void_v<T>) {
        auto wrapper = [&]() -> QCoro::Task<> {
            try {
                co_await task;
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
            loop.quit();
        }();
        if (!done)
            loop.exec();
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        auto wrapper = [&]() -> QCoro::Task<> {
            try {
                result.emplace(co_await task);
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
            loop.quit();
        }();
        if (!done)
            loop.exec();
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

template<typename T>
T waitForTask(QCoro::Task<T> &&task)
{
    return waitForTask(task);
}

} // namespace platform
