// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace trellis {

// One destination of the shell: its label, icon, tooltip (markdown) and the screen shown
// while it is selected, with the properties that screen starts with.
struct SolidMenuItem {
    QString title;
    QString icon;
    QUrl screen;
    QString tooltip;
    QVariantMap properties = {};
};

// The app's destinations, in the order the rail, the bottom bar and the drawer show them.
class SolidMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app hands its destinations to the shell from C++.")
    Q_PROPERTY(int count READ count CONSTANT)
public:
    enum Role { TitleRole = Qt::UserRole + 1, IconNameRole, TooltipRole };

    explicit SolidMenuModel(std::vector<SolidMenuItem> items, QObject *parent = nullptr);

    int count() const { return int(_items.size()); }
    const std::vector<SolidMenuItem> &items() const { return _items; }
    Q_INVOKABLE QUrl screen(int index) const;
    Q_INVOKABLE QVariantMap properties(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<SolidMenuItem> _items;
};

} // namespace trellis
