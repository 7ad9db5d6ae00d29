// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trellis/src/services/preferences_notifier.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <vector>

namespace trellis {

// The settings dialog's working copy: the app-bar buttons (order, shown, in the overflow
// menu), the menu's place on narrow windows, the window size and whether it is
// remembered, and whether the login page shows at start. Only Save (and Default's
// immediate reset of the window size) reach the stored settings.
class SolidPreferencesDialogModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SolidPreferencesDialogModel)
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY changed)
    Q_PROPERTY(bool menuInBottomBar READ menuInBottomBar WRITE setMenuInBottomBar NOTIFY changed)
    Q_PROPERTY(bool hasLoginSection READ hasLoginSection NOTIFY changed)
    Q_PROPERTY(bool showLoginPage READ showLoginPage WRITE setShowLoginPage NOTIFY changed)
    Q_PROPERTY(QString widthText READ widthText WRITE setWidthText NOTIFY changed)
    Q_PROPERTY(QString heightText READ heightText WRITE setHeightText NOTIFY changed)
    Q_PROPERTY(bool remember READ remember WRITE setRemember NOTIFY changed)
    Q_PROPERTY(QString widthError READ widthError NOTIFY changed)
    Q_PROPERTY(QString heightError READ heightError NOTIFY changed)
public:
    // The login page's skip choice belongs to the login screen; the dialog offers it once that
    // screen has opened with a default to skip (tests may install their own).
    struct SkipLogin {
        std::function<std::optional<bool>()> configuredDefault;
        std::function<bool()> skipping;
        std::function<void(bool)> setSkipping;
    };
    static SkipLogin &skipLogin();

    explicit SolidPreferencesDialogModel(QObject *parent = nullptr);

    QVariantList buttons() const;
    const std::vector<SolidAppBarActionItem> &items() const { return _items; }
    bool menuInBottomBar() const { return _menuInBottomBar; }
    void setMenuInBottomBar(bool value);
    bool hasLoginSection() const;
    bool showLoginPage() const { return _showLoginPage; }
    void setShowLoginPage(bool value);
    const QString &widthText() const { return _width; }
    void setWidthText(const QString &text);
    const QString &heightText() const { return _height; }
    void setHeightText(const QString &text);
    bool remember() const { return _remember; }
    void setRemember(bool value);
    const QString &widthError() const { return _widthError; }
    const QString &heightError() const { return _heightError; }

    // Takes the stored settings as they are now.
    Q_INVOKABLE void start();
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void toggleVisible(int index);
    Q_INVOKABLE void toggleOverflow(int index);
    Q_INVOKABLE void restoreDefaults();
    // Stores everything; false (with the field errors) when a size is not acceptable.
    Q_INVOKABLE bool save();

    static int defaultRank(const QString &id);

Q_SIGNALS:
    void changed();

private:
    void renumber();
    QString sizeError(const QString &text) const;

    std::vector<SolidAppBarActionItem> _items;
    bool _menuInBottomBar = true;
    bool _showLoginPage = false;
    QString _width, _height;
    bool _remember = true;
    QString _widthError, _heightError;
};

} // namespace trellis
