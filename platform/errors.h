// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

// The root of every failure the project raises. Each kind has a name; the text form
// "Kind: message" is what logs show, while screens show message() alone where a
// sentence is meant for the user.
class Error : public std::exception {
public:
    explicit Error(QString message) : _message(std::move(message)) {}
    const QString &message() const { return _message; }
    virtual QString kind() const { return QStringLiteral("Error"); }
    QString toString() const { return kind() + QStringLiteral(": ") + _message; }
    const char *what() const noexcept override;

private:
    QString _message;
    mutable std::string _what;
};

// Input that does not have the expected shape; its message is shown to the user unchanged.
class FormatError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("FormatError"); }
};

// A value of the wrong type where a record or list is decoded.
class TypeError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("TypeError"); }
};

// An index or number outside what an operation accepts.
class RangeError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("RangeError"); }
};

// An exchange that did not finish within its deadline.
class TimeoutError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("TimeoutError"); }
};

// The peer could not be reached or the transfer broke off.
class NetworkError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("NetworkError"); }
};

// The local preference or secure store failed.
class StorageError : public Error {
public:
    using Error::Error;
    QString kind() const override { return QStringLiteral("StorageError"); }
};

// The text form of any exception, for debug lines.
QString errorText(const std::exception &e);

} // namespace platform
