// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "trellis/src/services/profile_view.h"

#include "cairn/src/solid/profile/profile_notifier.h"
#include "cairn/src/solid/profile/profile_service.h"
#include "trellis/src/utils/logging.h"

#include "cairn/src/solid/session_hooks.h"
#include "platform/continuation.h"

#include <QQmlEngine>
#include <QUrl>

namespace trellis {

using cairn::SolidProfileNotifier;

// Relays every change of the process-wide profile notifier as its own changed signal, and reads
// the display name, avatar and loading state straight from that notifier. It keeps only the login
// state itself. refreshLogin asks the session asynchronously, stores the WebID and calls
// load(true) when the owner differs from the last answer. load hands the request to the profile
// service. The tooltip escapes the name before putting it into markdown.
SolidProfileView::SolidProfileView()
{
    connect(&SolidProfileNotifier::instance(), &SolidProfileNotifier::changed, this, &SolidProfileView::changed);
}

SolidProfileView &SolidProfileView::instance()
{
    static auto *view = new SolidProfileView();
    return *view;
}

SolidProfileView *SolidProfileView::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the process-wide instance it is handed.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

// Trimmed so that a name made only of spaces shows as empty.
QString SolidProfileView::displayName() const { return SolidProfileNotifier::instance().displayNameText().trimmed(); }
bool SolidProfileView::hasDisplayName() const { return SolidProfileNotifier::instance().hasDisplayName(); }
QString SolidProfileView::avatarUrl() const { return SolidProfileNotifier::instance().avatarUrl(); }
bool SolidProfileView::isLoading() const { return SolidProfileNotifier::instance().isLoading(); }

namespace {
// The name is the person's own text, possibly written by another app: in the markdown
// tooltip it must stay text, never become a link or a picture to fetch.
QString markdownEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Each markdown sign gets a backslash in front: "[a](b)" becomes "\[a\]\(b\)".
        if (QStringLiteral("\\`*_{}[]()#+-.!<>|~").contains(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}
} // namespace

QString SolidProfileView::chipTooltip() const
{
    QString text = tr("**Profile**\n\n");
    if (hasDisplayName())
        text += tr("Signed in as %1. ").arg(markdownEscaped(displayName()));
    return text
           + tr("Tap to manage your profile, the Pod user interface related settings and activities, and the Pod "
                "session.");
}

void SolidProfileView::load(bool ifOwnerChanged) { cairn::SolidProfileService::instance().loadProfile(ifOwnerChanged); }

QString SolidProfileView::profileName() const
{
    if (hasDisplayName())
        return displayName();
    // The pod's name in the WebID's path, as servers like the Community Solid Server name
    // pods after their users.
    const QString user = QUrl(_webId).path().section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    if (!user.isEmpty())
        return user;
    return tr("Not logged in");
}

namespace {
QCoro::Task<QString> currentWebId()
{
    const std::optional<QString> webId = co_await cairn::sessionWebId();
    // Empty when there is no WebID or the session says nobody is logged in; the logged-in check
    // only runs for a non-empty WebID.
    if (!webId || webId->isEmpty() || !(co_await cairn::sessionIsUserLoggedIn()))
        co_return QString();
    co_return *webId;
}
} // namespace

void SolidProfileView::refreshLogin()
{
    platform::then(
        currentWebId(), this,
        [this](QString webId) {
            // The first answer always counts as a change of owner, so the profile is loaded once
            // after the first check.
            const bool changedOwner = !_loginKnown || webId != _webId;
            _loginKnown = true;
            _webId = webId;
            Q_EMIT changed();
            if (changedOwner)
                load(true);
        },
        [this](std::exception_ptr failure) {
            qCInfo(lcTrellis).noquote() << QStringLiteral("[SolidProfileMenuChip] login status check failed: ")
                                               + platform::describe(failure);
            // A failed check counts as a known logout: loggedInOrUnknown turns false, and no
            // profile load follows.
            _loginKnown = true;
            _webId.clear();
            Q_EMIT changed();
        });
}

} // namespace trellis
