// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tidings {

// What the News screen shows around its stories: the ring of the very first refresh, the
// thin bar of later ones, the pull indicator, the note about feeds that failed.
class NewsStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool onlyRing READ onlyRing NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(bool pulling READ pulling NOTIFY changed)
    Q_PROPERTY(int feedErrorCount READ feedErrorCount NOTIFY changed)
    Q_PROPERTY(QString feedErrorsTitle READ feedErrorsTitle NOTIFY changed)
public:
    explicit NewsStatus(QObject *parent = nullptr);

    bool refreshing() const;
    bool onlyRing() const { return empty() && refreshing(); }
    bool empty() const;
    bool pulling() const { return _pulling; }
    int feedErrorCount() const;
    QString feedErrorsTitle() const { return feedErrorsTitle(feedErrorCount()); }

    static QString feedErrorsTitle(int count);

    Q_INVOKABLE void refresh();
    // A pull of the list: refreshes and shows the pull indicator until that ends.
    Q_INVOKABLE void pullRefresh();

Q_SIGNALS:
    void changed();

private:
    bool _pulling = false;
};

} // namespace tidings
