// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "trellis/src/services/preferences_notifier.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace trellis {

// One button or menu entry. `id` is the owner's typed id, handed back by trigger(); `name`
// names the item in the window (and is the stored id of an app-bar button).
struct SolidActionEntry {
    int id = 0;
    QString name;
    QString icon;
    QString label;
    QString tooltip;
    bool operator==(const SolidActionEntry &) const = default;
};

// A row of buttons or a menu as the window shows it. QML lays the entries out and calls
// trigger(entryId); what an entry does is decided by the owner, which listens to
// triggered().
class SolidActionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the shell's view models.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { IdRole = Qt::UserRole + 1, NameRole, IconRole, LabelRole, TooltipRole };

    explicit SolidActionListModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int count() const { return int(_entries.size()); }
    const std::vector<SolidActionEntry> &entries() const { return _entries; }
    // Entries with the same ids in the same order only change their rows, so that a button
    // that changes its icon (the theme toggle) keeps its focus and hover.
    void setEntries(std::vector<SolidActionEntry> entries);

    // Emits triggered when the id is among the entries; an id from a menu that has since
    // changed does nothing.
    Q_INVOKABLE void trigger(int id);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void triggered(int id);

private:
    std::vector<SolidActionEntry> _entries;
};

// The app's own app-bar buttons, in its order; each runs its onPressed.
class SolidAppBarConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app hands its app-bar buttons to the shell from C++.")
public:
    explicit SolidAppBarConfig(std::vector<SolidAppBarAction> actions = {}, QObject *parent = nullptr)
        : QObject(parent)
        , _actions(std::move(actions))
    {}
    const std::vector<SolidAppBarAction> &actions() const { return _actions; }
    void setActions(std::vector<SolidAppBarAction> actions);

Q_SIGNALS:
    void changed();

private:
    std::vector<SolidAppBarAction> _actions;
};

} // namespace trellis
