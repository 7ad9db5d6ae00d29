// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/feed.h"

#include <QAbstractListModel>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace tidings {

// The feeds of the Feeds screen, each with why it could not be read at the last refresh.
class FeedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QString removeTooltip READ removeTooltip CONSTANT)
    Q_PROPERTY(QString importTooltip READ importTooltip CONSTANT)
    Q_PROPERTY(QString exportTooltip READ exportTooltip CONSTANT)
public:
    enum Role { TitleRole = Qt::UserRole + 1, UrlRole, ErrorRole, ErrorTooltipRole };

    explicit FeedListModel(QObject *parent = nullptr);

    int count() const { return int(_feeds.size()); }
    QString countText() const;
    QString removeTooltip() const;
    QString importTooltip() const;
    QString exportTooltip() const;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Removes the feed at once, with "Undo" putting it back where it was.
    Q_INVOKABLE void remove(int row);

    // Adds the feeds of an OPML file that are not listed yet and says how many.
    Q_INVOKABLE void importOpml(const QUrl &file);
    // Writes the feed list as OPML, for another reader to import.
    Q_INVOKABLE void exportOpml(const QUrl &file);

    static QString errorTooltip(const QString &error);

Q_SIGNALS:
    void countChanged();
    // A failure the user has to read: a file that could not be read or written.
    void failed(const QString &message);

private:
    void reload();
    std::vector<Feed> _feeds;
};

} // namespace tidings
