// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tidings/home.h"

#include "tidings/cli/login_cli.h"
#include "tidings/services/news.h"
#include "tidings/utils/logging.h"
#include "tidings/widgets/story_actions.h"

#include "cairn/src/solid/authenticate.h"
#include "cairn/src/solid/utils/session.h"
#include "platform/continuation.h"

#include <QQmlEngine>
#include <QRegularExpression>
#include <QVariantMap>

namespace tidings {

namespace {
// Builds one menu entry by appending the screen's file name to the fixed resource folder of the
// screens. The properties are handed to that screen and are empty unless a caller passes some.
trellis::SolidMenuItem item(const QString &title, const QString &icon, const QString &screen, const QString &tooltip,
                            const QVariantMap &properties = {})
{
    return {title, icon, QUrl(QStringLiteral("qrc:/qt/qml/Tidings/screens/") + screen), tooltip, properties};
}

// A story place's destination: the shared stories screen, told which place it lists.
trellis::SolidMenuItem placeItem(StoryPlace place, const QString &title, const QString &tooltip)
{
    // All four story places share one screen. The place goes in as an int under "place", so, for
    // example, Later passes int(StoryPlace::later). The icon comes from the place's look and is
    // read as Latin-1.
    return item(title, QString::fromLatin1(placeLook(place).menuIcon), QStringLiteral("StoriesScreen.qml"), tooltip,
                {{QStringLiteral("place"), int(place)}});
}
} // namespace

// The menu and app-bar models are built once, here, from the static lists. menu() and appBar()
// therefore hand out the same two objects for as long as Home lives.
Home::Home(QObject *parent)
    : QObject(parent)
    , _menu(new trellis::SolidMenuModel(menuItems(), this))
    , _appBar(new trellis::SolidAppBarConfig(appActions(), this))
{}

// QML calls this as the singleton factory. The function-local static makes every call, from any
// engine, return the one Home built on the first call, so both engine arguments go unused.
Home *Home::create(QQmlEngine *, QJSEngine *)
{
    static auto *home = new Home;
    // C++ ownership stops a QML engine from deleting the object when it lets go of it. The static
    // pointer outlives any engine, and a later create() would otherwise return a deleted object.
    QQmlEngine::setObjectOwnership(home, QQmlEngine::CppOwnership);
    return home;
}

// The order here is the menu's order. Feeds must stay the fifth entry, at index 4, because
// feedsIndex() returns 4 for the failed-feeds note and Ctrl+F. News takes the place look's icon
// but its own screen instead of the shared one. Each tooltip is markdown: a bold name, a blank
// line, then the text.
std::vector<trellis::SolidMenuItem> Home::menuItems()
{
    return {
        item(tr("News"), QString::fromLatin1(placeLook(StoryPlace::news).menuIcon), QStringLiteral("NewsScreen.qml"),
             tr("**News**\n\nThe stories from all your feeds, newest first. Tap one to read it on its "
                "own site, which moves it to Viewed. Swipe it right to keep it for later, or left to "
                "remove it.")),
        placeItem(StoryPlace::later, tr("Later"),
                  tr("**Later**\n\nThe stories swiped right in the news, kept even after their feeds drop "
                     "them. Swipe one right once read to move it to Viewed, or left to remove it.")),
        placeItem(StoryPlace::viewed, tr("Viewed"),
                  tr("**Viewed**\n\nThe stories opened from the news, or swiped right under Later, the "
                     "latest first, kept even after their feeds drop them. Swipe one right to put it back "
                     "in the news, or left to remove it.")),
        placeItem(StoryPlace::dismissed, tr("Dismissed"),
                  tr("**Dismissed**\n\nThe stories swiped out of the news, while their feeds still have "
                     "them. Swipe one right to bring it back to the news.")),
        item(tr("Feeds"), QStringLiteral("rss_feed"), QStringLiteral("FeedsScreen.qml"),
             tr("**Feeds**\n\nThe feeds the news comes from. Find a feed by a site's address or by "
                "words, add it, or remove one.")),
    };
}

// The single app-bar action refreshes every feed through news(), the same work Home::refresh()
// does for QML.
std::vector<trellis::SolidAppBarAction> Home::appActions()
{
    return {{QStringLiteral("refresh"),
             tr("**Refresh**\n\nRead every feed again for the latest stories. On a phone, pulling the news down "
                "does the same."),
             [] { news().refresh(); }}};
}

// Breaks the title into two lines at the first and any later " - ", so "Tidings - Privacy-First
// News Feeds" becomes "Tidings", a newline, then "Privacy-First News Feeds". A translation without
// " - " passes through unchanged. loginTitle() shows the same text.
QString Home::aboutName() { return applicationTitle().replace(QStringLiteral(" - "), QStringLiteral("\n")); }

QString Home::aboutLegalese() { return tr("Copyright © 2026 the Tidings authors"); }

QString Home::aboutText()
{
    // The raw string keeps the source's indentation, and the translation key includes it.
    // aboutMarkdown then strips that indentation, because markdown would render lines indented by
    // four or more spaces as code.
    return aboutMarkdown(tr(R"(
        Tidings gathers the stories from the RSS and Atom feeds you choose into one list,
        newest first. Tap a story to read it in full on its own site, and it moves to Viewed.
        Swipe it right to keep it for later, or left to remove it. Find, add and remove feeds
        under Feeds.

        There is no account, no tracking and no algorithm choosing what you see. Your feeds,
        and the stories you keep, view and swipe away, are kept on this device. Logging in to
        a Solid Pod is optional. When you do, they are kept on your Pod too, encrypted, so
        every device shows the same feeds, the same stories kept for later and viewed, and
        the same stories stay away.

        **Feeds read with:** [RSS 2.0, RSS 1.0 and Atom](https://www.rssboard.org/rss-specification)

        **Solid Pods:** [solidproject.org](https://solidproject.org/)
    )"));
}

// Works line by line, so any text indented to match the code can be given to it.
QString Home::aboutMarkdown(const QString &text)
{
    // Built once, as a static. MultilineOption makes ^ match at the start of every line. Only
    // spaces and tabs are removed, so blank lines, and with them the paragraph breaks, survive.
    static const QRegularExpression leading(QStringLiteral("^[ \\t]+"), QRegularExpression::MultilineOption);
    // Example: "\n    A\n\n    B\n  " first loses each line's leading blanks, giving "\nA\n\nB\n".
    // trimmed() then drops the outer newlines, leaving "A\n\nB".
    return QString(text).replace(leading, QString()).trimmed();
}

QString Home::licences()
{
    // Unlike the other texts, this one is not passed through tr(), so it shows the same in every
    // language.
    return QStringLiteral(
        "**Tidings** is free software: you can redistribute it and/or modify it under the terms of the "
        "GNU General Public License, version 3 or (at your option) any later version "
        "(GPL-3.0-or-later). It comes with no warranty.\n\n"
        "**Tidings** is built from these parts, each under its own licence:\n\n"
        "- **Qt 6** (Core, Network, SQL, GUI, Quick, Quick Controls): GNU LGPL 3\n"
        "- **QCoro**: MIT\n"
        "- **pugixml**: MIT\n"
        "- **nlohmann/json**: MIT\n"
        "- **Gumbo**: Apache 2.0\n"
        "- **OpenSSL 3**: Apache 2.0\n"
        "- **libargon2**: CC0 1.0 or Apache 2.0\n"
        "- **SQLite**: public domain\n"
        "- **QtKeychain**: BSD 3-Clause\n"
        "- **serd** (Turtle for the pod): ISC\n"
        "- **Material Icons** (icon font): Apache 2.0\n"
        "- **material-color-utilities** (the colour schemes): Apache 2.0\n\n"
        "The full texts are installed with each part under /usr/share/doc.");
}

// Starts the refresh without waiting for it to finish.
void Home::refresh() { news().refresh(); }

QString Home::defaultServer() { return cairn::defaultPodServer(); }

QString Home::oidcClientId() { return loginClientId(); }

QStringList Home::redirectUris() { return loginRedirectUris(); }

QString Home::loginTooltip()
{
    return tr("**Login**\n\nTap here to log in to a Solid server of your choice to access your private data. If a "
              "cached session exists for the specified server it will be reused automatically. If the cached session "
              "belongs to a different server it will be cleared and a fresh browser login will be initiated against "
              "the newly specified server. Otherwise a browser popup will connect you to the specified Solid server "
              "where you can log in with your username and password. This app does not need to know your username or "
              "password. The app will use a token from the server to establish your secure connection.");
}

QString Home::registerTooltip()
{
    return tr("**Register**\n\nTap here to connect to your Solid server of choice to register for an account. Once "
              "you have an account on any Solid server of choice you will be able to save data onto your Data Vault "
              "on that server. Many Solid servers are available, or you can host your own free community supported "
              "server. There are freely available servers, commercial servers, and government run servers "
              "available. A list of Solid servers is kept at https://solidproject.org/for-users#pod-providers.");
}

void Home::shown()
{
    // Looks up the stored WebID asynchronously, with this object as the context of both callbacks.
    // shown() returns at once, and nothing retries if the lookup fails.
    platform::then(
        cairn::getWebId(), this,
        [](std::optional<QString> webId) {
            // An empty WebID counts as no session, and then the lists stay local. shown() runs
            // each time the home screen appears, so a sync can be started more than once.
            if (webId && !webId->isEmpty())
                news().sync(); // not waited for: the lists show at once and take the pod's changes as they come
        },
        [](std::exception_ptr failure) {
            // The failure is only logged, as info, and noquote() prints its description without
            // surrounding quotes.
            qCInfo(lcScreens).noquote() << "[Home] The stored WebID could not be read:" << platform::describe(failure);
        });
}

} // namespace tidings
