// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/widgets/action_list_model.h"

#include <algorithm>

namespace trellis {

void SolidActionListModel::setEntries(std::vector<SolidActionEntry> entries)
{
    // Only id and name decide between a reset and in-place updates. Changes to icon, label or
    // tooltip alone never reset the model.
    const bool sameIds = entries.size() == _entries.size()
                         && std::equal(entries.begin(), entries.end(), _entries.begin(),
                                       [](const auto &a, const auto &b) { return a.id == b.id && a.name == b.name; });
    if (!sameIds) {
        // countChanged fires only when the size differs, not on every reset.
        const bool countChanges = entries.size() != _entries.size();
        beginResetModel();
        _entries = std::move(entries);
        endResetModel();
        if (countChanges)
            Q_EMIT countChanged();
        return;
    }
    // With identical ids and names, only rows whose full entry differs emit dataChanged. A theme
    // toggle whose icon changes updates just that row.
    for (size_t i = 0; i < entries.size(); ++i)
        if (!(entries[i] == _entries[i])) {
            _entries[i] = std::move(entries[i]);
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
}

void SolidActionListModel::trigger(int id)
{
    // A linear search. Unknown ids are dropped silently.
    if (std::any_of(_entries.begin(), _entries.end(), [id](const auto &e) { return e.id == id; }))
        Q_EMIT triggered(id);
}

// A flat list: any valid parent has no children.
int SolidActionListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant SolidActionListModel::data(const QModelIndex &index, int role) const
{
    // Invalid or out-of-range rows and unknown roles give an empty QVariant.
    if (!index.isValid() || index.row() >= count())
        return {};
    const SolidActionEntry &entry = _entries[size_t(index.row())];
    switch (role) {
    case IdRole:
        return entry.id;
    case NameRole:
        return entry.name;
    case IconRole:
        return entry.icon;
    case LabelRole:
        return entry.label;
    case TooltipRole:
        return entry.tooltip;
    default:
        return {};
    }
}

QHash<int, QByteArray> SolidActionListModel::roleNames() const
{
    // The names QML delegates use to read each role.
    return {{IdRole, "entryId"},
            {NameRole, "entryName"},
            {IconRole, "entryIcon"},
            {LabelRole, "entryLabel"},
            {TooltipRole, "entryTooltip"}};
}

void SolidAppBarConfig::setActions(std::vector<SolidAppBarAction> actions)
{
    // Replaces the whole list and emits changed even when nothing differs.
    _actions = std::move(actions);
    Q_EMIT changed();
}

} // namespace trellis
