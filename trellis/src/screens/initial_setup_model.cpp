// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/screens/initial_setup_model.h"

#include "trellis/src/services/login_status_notifier.h"
#include "trellis/src/utils/logging.h"
#include "trellis/src/utils/web_id_parts.h"

#include "cairn/src/solid/init_pod.h"
#include "cairn/src/solid/utils/session.h"
#include "platform/errors.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <algorithm>

namespace trellis {

// The application name is read once, here, so the message and the tooltips keep it for the model's
// whole life.
InitialSetupModel::InitialSetupModel(QObject *parent)
    : QObject(parent)
    , _appName(displayAppName(QCoreApplication::applicationName()))
{
    // The returned task is not awaited: QCoro runs it at once, and it fills the WebID and server
    // name and signals changed only when the session answers.
    loadIdentity();
}

QCoro::Task<> InitialSetupModel::loadIdentity()
{
    // The guard shows whether the model was destroyed while the session lookup was pending;
    // without it, the lines after the await would write into a destroyed object.
    QPointer<InitialSetupModel> self(this);
    const QString webId = co_await cairn::webIdOrEmpty();
    if (!self)
        co_return;
    _webId = webId;
    const auto parts = WebIdParts::tryParse(_webId);
    // A WebID that does not parse leaves the server name empty, and message then leaves out the
    // server clause.
    _serverName = parts ? parts->host : QString();
    Q_EMIT changed();
}

void InitialSetupModel::setStructureTest(const QVariantMap &test)
{
    _test = test;
    Q_EMIT changed();
}

void InitialSetupModel::setUpdate(bool update)
{
    _update = update;
    Q_EMIT changed();
}

QString InitialSetupModel::wizardLine() const
{
    return _update ? tr("Personal Online Datastore Update Wizard") : tr("Personal Online Datastore Setup Wizard");
}

QString InitialSetupModel::message() const
{
    if (_update)
        return tr("The ") + _appName
               + tr(" app data stored in your Pod needs to be updated to support new features.Please provide your "
                    "existing security key to authorise the update. None of your existing files will be lost — the "
                    "update only adds newly required folders and files.");
    QString text = tr("This is the first time you are using ") + _appName
                   + tr(" to connect to your Personal Online Datastore (Pod)");
    if (!_serverName.isEmpty())
        text += tr(" on the Solid server ") + _serverName;
    return text
           + tr(". A security key is required to encrypt and protect your data stored by this app in your Pod. Please "
                "remember this security key as it is required to access the data created through ")
           + _appName + QLatin1Char('.');
}

QString InitialSetupModel::submitTooltip() const
{
    return tr("**Submit**\n\nTap here once you have provided your security key. This will record the key and create "
              "the Pod folder for ")
           + _appName + QLatin1Char('.');
}

QString InitialSetupModel::resourcesTooltip() const
{
    return tr("**Resources**\n\nTap here to list all of the ") + _appName
           + tr(" resources that will be created to initialise your Pod.");
}

QString InitialSetupModel::logoutTooltip() const
{
    return tr("**Logout**\n\nTap here to logout from your connection to your Pod on the Solid server. Next time you "
              "start ")
           + _appName + tr(" you will need to log into the server again.");
}

QStringList InitialSetupModel::addresses() const
{
    // Folders come before files; duplicates stay in the list for relativeResources to drop.
    return _test.value(QStringLiteral("folders")).toStringList() + _test.value(QStringLiteral("files")).toStringList();
}

QString InitialSetupModel::baseOf(const QStringList &addresses)
{
    // No addresses give an empty base, and then relativeResources keeps every non-empty address
    // whole.
    if (addresses.isEmpty())
        return {};
    QString shortest = addresses.first();
    for (const QString &a : addresses)
        if (a.size() < shortest.size())
            shortest = a;
    // An address that ends in a slash is a folder and is itself the base.
    if (shortest.endsWith(QLatin1Char('/')))
        return shortest;
    QStringList pieces = shortest.split(QLatin1Char('/'));
    pieces = pieces.mid(0, std::max<qsizetype>(0, pieces.size() - 2));
    return pieces.join(QLatin1Char('/')) + QLatin1Char('/');
}

QStringList InitialSetupModel::relativeResources(const QStringList &addresses, const QString &base)
{
    QSet<QString> seen;
    QStringList list;
    for (const QString &a : addresses)
        if (a.startsWith(base) && a.size() > base.size()) {
            const QString rest = a.mid(base.size());
            if (!seen.contains(rest)) {
                seen.insert(rest);
                list << rest;
            }
        }
    list.sort();
    return list;
}

QString InitialSetupModel::base() const { return baseOf(addresses()); }

QStringList InitialSetupModel::resources() const { return relativeResources(addresses(), base()); }

QString InitialSetupModel::keyError(const QString &key) const
{
    return key.isEmpty() ? tr("Please enter a key") : QString();
}

QString InitialSetupModel::retypeError(const QString &key, const QString &retype) const
{
    // An update asks for the key only once, so the second field never shows an error then.
    if (_update)
        return {};
    if (retype.isEmpty())
        return tr("Please enter a key");
    return retype == key ? QString() : tr("Security keys do not match");
}

void InitialSetupModel::submit(const QString &key, const QString &retype)
{
    // The same checks the fields show are repeated here, and a press while a creation runs does
    // nothing.
    if (_busy || !keyError(key).isEmpty() || !retypeError(key, retype).isEmpty())
        return;
    // The task runs up to its first await before this returns, so busy is already set when submit
    // returns.
    create(key);
}

QCoro::Task<> InitialSetupModel::create(QString key)
{
    QPointer<InitialSetupModel> self(this);
    _busy = true;
    Q_EMIT changed();
    // The lists are read when creation starts, so later changes to structureTest do not affect a
    // creation that is running.
    const QStringList folders = _test.value(QStringLiteral("folders")).toStringList();
    const QStringList files = _test.value(QStringLiteral("files")).toStringList();
    QString failure;
    try {
        co_await cairn::initPod(key, folders, files);
    } catch (const std::exception &e) {
        // Any standard exception becomes the failure text; an empty text after the try block is
        // what marks success.
        failure = platform::errorText(e);
        qCInfo(lcTrellis).noquote() << QStringLiteral("[InitialSetupScreen] Error initialising Pod: ") + failure;
    }
    // The key lives on only in the key manager's cache.
    key.fill(QLatin1Char('\0'));
    key.clear();
    // The key status belongs to the whole app, so it is updated even if the model is gone by now.
    if (failure.isEmpty())
        SecurityKeyNotifier::instance().updateStatus(true);
    // The model may have been destroyed during the await; only after this check are its members
    // and signals touched.
    if (!self)
        co_return;
    _busy = false;
    Q_EMIT changed();
    if (failure.isEmpty())
        Q_EMIT succeeded();
    else
        Q_EMIT failed(tr("Setup failed: ") + failure);
}

} // namespace trellis
