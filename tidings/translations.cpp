// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/translations.h"

#include "tidings/utils/logging.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>
#include <vector>

namespace tidings {

namespace {
// The translators are owned by this function-local vector so they outlive loadTranslations, since
// QCoreApplication only keeps pointers to installed translators.
std::vector<std::unique_ptr<QTranslator>> &installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}
} // namespace

bool loadTranslations(const QLocale &locale, const QStringList &folders)
{
    bool any = false;
    // For each catalogue, the first folder where a file loads wins and the search stops, so
    // earlier folders take precedence; the result is true if either catalogue was found.
    for (const char *catalogue : {"tidings", "trellis"}) {
        for (const QString &folder : folders) {
            auto translator = std::make_unique<QTranslator>();
            if (!translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder))
                continue;
            qCInfo(lcScreens).noquote() << "[Translations] using" << translator->filePath();
            QCoreApplication::installTranslator(translator.get());
            installed().push_back(std::move(translator));
            any = true;
            break;
        }
    }
    return any;
}

// Every translator is removed from the application before the vector frees it, so the application
// never holds a dangling pointer.
void unloadTranslations()
{
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
}

QStringList translationFolders()
{
    // TIDINGS_TRANSLATIONS_DIR is a build-time definition; the folder beside the executable comes
    // first.
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QStringLiteral(TIDINGS_TRANSLATIONS_DIR)};
}

} // namespace tidings
