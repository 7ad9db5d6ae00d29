// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/menu_model.h"

namespace trellis {

// The items are fixed at construction. There is no setter, which is why count is CONSTANT.
SolidMenuModel::SolidMenuModel(std::vector<SolidMenuItem> items, QObject *parent)
    : QAbstractListModel(parent)
    , _items(std::move(items))
{}

QUrl SolidMenuModel::screen(int index) const
{
    // An index outside 0 to count()-1, such as -1, gives an empty QUrl.
    return index >= 0 && index < count() ? _items[size_t(index)].screen : QUrl();
}

QVariantMap SolidMenuModel::properties(int index) const
{
    // Out of range, an empty map is returned.
    return index >= 0 && index < count() ? _items[size_t(index)].properties : QVariantMap();
}

int SolidMenuModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

// Only title, icon and tooltip are roles. The screen and its properties are read through the
// invokables instead.
QVariant SolidMenuModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const SolidMenuItem &item = _items[size_t(index.row())];
    switch (role) {
    case TitleRole:
        return item.title;
    case IconNameRole:
        return item.icon;
    case TooltipRole:
        return item.tooltip;
    default:
        return {};
    }
}

QHash<int, QByteArray> SolidMenuModel::roleNames() const
{
    // The names QML delegates use to read each role.
    return {{TitleRole, "title"}, {IconNameRole, "iconName"}, {TooltipRole, "tooltip"}};
}

} // namespace trellis
