// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <QCoroTask>

namespace trellis {

// The pod set-up after a first login (or the update of an older set-up): its texts, the
// resources it will create, the key check and the creation itself.
class InitialSetupModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(InitialSetupModel)
    Q_PROPERTY(QVariantMap structureTest READ structureTest WRITE setStructureTest NOTIFY changed)
    Q_PROPERTY(bool update READ update WRITE setUpdate NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString webId READ webId NOTIFY changed)
    Q_PROPERTY(QString wizardLine READ wizardLine NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString submitTooltip READ submitTooltip NOTIFY changed)
    Q_PROPERTY(QString resourcesTooltip READ resourcesTooltip NOTIFY changed)
    Q_PROPERTY(QString logoutTooltip READ logoutTooltip NOTIFY changed)
    Q_PROPERTY(QString base READ base NOTIFY changed)
    Q_PROPERTY(QStringList resources READ resources NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit InitialSetupModel(QObject *parent = nullptr);

    const QVariantMap &structureTest() const { return _test; }
    void setStructureTest(const QVariantMap &test);
    bool update() const { return _update; }
    void setUpdate(bool update);
    const QString &appName() const { return _appName; }
    const QString &webId() const { return _webId; }
    QString wizardLine() const;
    QString message() const;
    QString submitTooltip() const;
    QString resourcesTooltip() const;
    QString logoutTooltip() const;
    QString base() const;
    QStringList resources() const;
    bool busy() const { return _busy; }

    // The errors under the two key fields (empty when fine); a set-up asks for the key twice.
    Q_INVOKABLE QString keyError(const QString &key) const;
    Q_INVOKABLE QString retypeError(const QString &key, const QString &retype) const;
    // Validates, then creates what is missing. The key is not kept once the call returns.
    Q_INVOKABLE void submit(const QString &key, const QString &retype);

    static QString baseOf(const QStringList &addresses);
    static QStringList relativeResources(const QStringList &addresses, const QString &base);

Q_SIGNALS:
    void changed();
    void succeeded();
    void failed(const QString &message);

private:
    QCoro::Task<> loadIdentity();
    QCoro::Task<> create(QString key);
    QStringList addresses() const;

    QVariantMap _test;
    bool _update = false;
    bool _busy = false;
    QString _appName;
    QString _webId;
    QString _serverName;
};

} // namespace trellis
