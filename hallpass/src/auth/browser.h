// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>
#include <functional>

namespace hallpass {

// Opens an address in the system browser. The library has no window, so the default runs
// `xdg-open` with the address as its one argument (no shell), which is what Qt's desktop
// services do on a generic Linux desktop; the window installs its own opener, and tests
// install a browser of their own. Gives false when the browser could not be started.
using BrowserOpener = std::function<bool(const QUrl &)>;

BrowserOpener &openBrowser();
bool openInSystemBrowser(const QUrl &url);

} // namespace hallpass
