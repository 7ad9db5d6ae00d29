// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window program as a library of its own: the tidings executable loads it only when it
// opens the window, so that the command line never maps Qt Gui, Qt Quick and the screens
// (about 13 MB of resident memory on a plain news listing).
#include "tidings/app.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int tidings_run_window(int argc, char **argv) { return tidings::runApp(argc, argv); }
