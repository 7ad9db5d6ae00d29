// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tidings/models/found_feed.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace tidings {

// The find field of the Feeds screen and the feeds it found, each of which can be added.
class FindFeedsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    // The line under the field: the error, else the example while the field is empty.
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(QString findTooltip READ findTooltip CONSTANT)
    Q_PROPERTY(QString addTooltip READ addTooltip CONSTANT)
    Q_PROPERTY(QString addedTooltip READ addedTooltip CONSTANT)
public:
    enum Role { TitleRole = Qt::UserRole + 1, UrlRole, SubtitleRole, ErrorRole, AddedRole, AddingRole };

    explicit FindFeedsModel(QObject *parent = nullptr);

    const QString &query() const { return _query; }
    // Every edit clears the error under the field.
    void setQuery(const QString &query);
    const QString &error() const { return _error; }
    bool searching() const { return _searching; }
    int count() const { return int(_rows.size()); }
    QString hint() const;
    QString note() const;
    QString findTooltip() const;
    QString addTooltip() const;
    QString addedTooltip() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void find();
    Q_INVOKABLE void add(int row);

    // "1 follower" or "N followers" when known, then the description or else the address.
    static QString subtitle(const FoundFeed &found);
    // Whether the feed list holds this address, or the same one under the other of http and
    // https: the search service offers every feed as https, whatever the list was given.
    static bool listed(const QString &url);

Q_SIGNALS:
    void queryChanged();
    void stateChanged();

private:
    struct Row {
        FoundFeed found;
        bool adding = false;
        QString error;
    };
    int rowOf(const QString &url) const;
    // Reads the feed and adds it under its own title, or the finder's when it has none.
    static QCoro::Task<QString> addFound(FoundFeed found);
    void setResults(const std::vector<FoundFeed> &found);

    QString _query;
    QString _error;
    bool _searching = false;
    std::vector<Row> _rows;
};

} // namespace tidings
