// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QStringList>

namespace tidings {

// Installs the app's and the shell's translations for the first of the locale's languages
// that has them in one of the folders (files "tidings_<language>.qm", "trellis_<language>.qm").
// Gives whether any was installed; without one the texts stay in English.
bool loadTranslations(const QLocale &locale, const QStringList &folders);
// Removes what loadTranslations installed.
void unloadTranslations();
// Where installed translations live: beside the program in a build tree, and the shared
// data folder of an installed one.
QStringList translationFolders();

} // namespace tidings
