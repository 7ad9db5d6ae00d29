// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/errors.h"

namespace platform {

// The std::string is built on the first call and cached in the mutable member, so the pointer
// stays valid for the Error's lifetime.
const char *Error::what() const noexcept
{
    if (_what.empty())
        _what = toString().toStdString();
    return _what.c_str();
}

QString errorText(const std::exception &e)
{
    // Goes through toString for Error directly, keeping the "Kind: message" form without a round
    // trip through std::string.
    if (auto *err = dynamic_cast<const Error *>(&e))
        return err->toString();
    return QString::fromUtf8(e.what());
}

} // namespace platform
