// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui_fixture.h"

#include "tidings/app.h"
#include "tidings/services/fetch_feed.h"
#include "tidings/services/news.h"

#include "platform/errors.h"
#include "platform/preference_store.h"
#include "platform/wait.h"
#include "trellis/src/services/preferences_notifier.h"
#include "trellis/src/services/skip_login.h"
#include "trellis/src/services/theme_notifier.h"
#include "trellis/src/services/window_size.h"
#include "trellis/src/widgets/snack_bar.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace tidings::testing {

namespace {
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item)
        return;
    if (item->objectName() == name)
        found << item;
    for (QQuickItem *child : item->childItems())
        collect(child, name, found);
}
} // namespace

UiFixture::UiFixture()
{
    // Each fixture is a new run of the app: its first login screen may skip to the news.
    trellis::SolidSkipLogin::resetForTest();
    qputenv("XDG_DATA_HOME", _data.path().toUtf8());
    platform::PreferenceStore::reopen();
    _server = std::make_unique<platform::testing::TestHttpServer>();
    _server->route("/harbour.xml", 200,
                   rss(QStringLiteral("Harbour Gazette"), QStringLiteral("harbour"), 3,
                       QStringLiteral("javascript:alert(1)"), _server->url(QStringLiteral("/p.png")).toString()));
    _server->route("/valley.xml", 200,
                   rss(QStringLiteral("Valley Notes"), QStringLiteral("valley"), 2, {},
                       _server->url(QStringLiteral("/missing.png")).toString()));
    QImage picture(224, 168, QImage::Format_RGB32);
    picture.fill(QColor(0x2e, 0x6f, 0xb2));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    _server->route("/p.png", 200, png, "image/png");
    _server->route("/missing.png", 404, "gone", "text/plain");
    _server->route("/extra.xml", 200, rss(QStringLiteral("Extra Feed"), QStringLiteral("extra"), 1));
    _server->route("/broken.xml", 500, "nope");
    _server->route("/more.xml", 200, rss(QStringLiteral("More Feed"), QStringLiteral("more"), 1));
    // The feed-search service: twelve feeds for any words, the first the harbour feed the
    // list holds, named by its http address as the service does.
    qputenv("TIDINGS_FEED_SEARCH_URL", _server->url().toString().toUtf8());
    _server->handler = [this](const platform::testing::TestHttpServer::Received &request,
                              platform::testing::TestHttpServer::Route &route) {
        if (!request.path.startsWith("/v3/search/feeds"))
            return false;
        QByteArray results = "{\"feedId\":\"feed/" + _server->url(QStringLiteral("/harbour.xml")).toString().toUtf8()
                             + "\",\"title\":\"Harbour Gazette\",\"subscribers\":12}";
        for (int i = 1; i < 12; ++i)
            results += ",{\"feedId\":\"feed/https://example.org/harbour" + QByteArray::number(i)
                       + ".xml\",\"title\":\"Harbour news " + QByteArray::number(i)
                       + "\",\"description\":\"Tides, ferries and the fish market.\"}";
        route = {200, "{\"results\":[" + results + "]}", {{"Content-Type", "application/json"}}};
        return true;
    };

    // Only loopback is ever read: the lists start with feeds out on the web.
    news().fetcher = [](const QString &url, const QString &source) -> QCoro::Task<ParsedFeed> {
        if (!url.startsWith(QStringLiteral("http://127.0.0.1:")))
            throw platform::NetworkError(QStringLiteral("Not on loopback in tests."));
        co_return co_await fetchFeed(url, source);
    };
}

UiFixture::~UiFixture() { stop(); }

QByteArray UiFixture::rss(const QString &title, const QString &slug, int count, const QString &oddLink,
                          const QString &picture)
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        // The odd link goes on the oldest story, at the end of the news, out of the way.
        const bool odd = i == 0 && !oddLink.isEmpty();
        const QString link = odd ? oddLink : QStringLiteral("https://example.org/%1/%2").arg(slug).arg(i + 1);
        items += QStringLiteral("<item><title>%1 story %2</title><link>%3</link>"
                                "<description>Summary of %1 story %2.</description>"
                                "<pubDate>%4, 1%5 Dec 2026 1%2:00:00 GMT</pubDate>%6</item>")
                     .arg(title)
                     .arg(i + 1)
                     .arg(link.toHtmlEscaped())
                     .arg(odd ? QStringLiteral("Sat") : QStringLiteral("Mon"))
                     .arg(odd ? 2 : 4)
                     .arg(i == 1 && !picture.isEmpty()
                              ? QStringLiteral("<enclosure url=\"%1\" type=\"image/png\" length=\"1\"/>").arg(picture)
                              : QString())
                     .toUtf8();
    }
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>" + title.toUtf8()
           + "</title><link>https://example.org/</link>" + items + "</channel></rss>";
}

void UiFixture::start()
{
    platform::waitForTask(feedList().load());
    platform::waitForTask(news().load());
    if (feedList().containsKey(FeedList::defaultFeeds().front().url())) {
        for (const Feed &feed : FeedList::defaultFeeds())
            platform::waitForTask(feedList().remove(feed));
        for (const char *path : {"/harbour.xml", "/valley.xml", "/broken.xml"})
            platform::waitForTask(feedList().add(
                Feed(_server->url(QString::fromLatin1(path)).toString(), QString::fromLatin1(path).mid(1))));
    }
    platform::waitForTask(news().refresh());

    _engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*_engine);
    _engine->load(mainQml());
    QVERIFY(!_engine->rootObjects().isEmpty());
    _window = qobject_cast<QQuickWindow *>(_engine->rootObjects().constFirst());
    QVERIFY(_window);
    trellis::SolidWindowSize::instance().show(_window, QStringLiteral("Tidings - Privacy-First News Feeds"));
    QVERIFY(QTest::qWaitForWindowExposed(_window));
    // The login screen goes on by itself: to the home screen, or to where a stored session leads.
    if (_waitForHome)
        QVERIFY(waitUntil([this] { return home() != nullptr; }, 20000));
}

void UiFixture::stop()
{
    trellis::SolidSnackBar::instance().close();
    _engine.reset();
    _window = nullptr;
}

void UiFixture::restart()
{
    stop();
    platform::PreferenceStore::reopen();
    trellis::SolidThemeNotifier::instance().resetForTest();
    trellis::SolidPreferencesNotifier::instance().resetForTest();
    trellis::SolidSkipLogin::resetForTest();
    start();
}

QList<QQuickItem *> UiFixture::items(const QString &objectName) const
{
    QList<QQuickItem *> found;
    if (_window)
        collect(_window->contentItem(), objectName, found);
    if (_window)
        for (QObject *overlay : _window->contentItem()->children())
            if (auto *o = qobject_cast<QQuickItem *>(overlay); o && o->parentItem() != _window->contentItem())
                collect(o, objectName, found);
    return found;
}

QQuickItem *UiFixture::item(const QString &objectName) const
{
    const auto found = items(objectName);
    for (QQuickItem *i : found)
        if (i->isVisible())
            return i;
    return found.isEmpty() ? nullptr : found.constFirst();
}

QObject *UiFixture::home() const { return item(QStringLiteral("home")); }

bool UiFixture::waitForItem(const QString &objectName, int timeoutMs) const
{
    return waitUntil(
        [&] {
            QQuickItem *i = item(objectName);
            return i && i->isVisible() && i->width() > 0;
        },
        timeoutMs);
}

bool UiFixture::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    // A real event loop, not QTest::qWaitFor's polling of processEvents: the keyring's
    // answers arrive only while the loop waits for events.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void UiFixture::type(const QString &field, const QString &text)
{
    QVERIFY2(waitForItem(field), qPrintable(field));
    QQuickItem *input = item(field);
    input->forceActiveFocus();
    input->setProperty("text", QString());
    for (const QChar c : text)
        QTest::keyClick(_window, char(c.toLatin1()));
}

void UiFixture::click(QQuickItem *item)
{
    // Rows just added are placed at the next polish; aim once they have their place.
    QVERIFY(QQuickTest::qWaitForPolish(_window));
    const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // The pointer gets there first, as a hand's does: leaving a button closes its tooltip.
    QTest::mouseMove(_window, at);
    if (item->acceptHoverEvents() && item->isEnabled() && item->property("hovered").isValid())
        QTRY_VERIFY(item->property("hovered").toBool());
    QTest::mouseClick(_window, Qt::LeftButton, {}, at);
}

void UiFixture::drag(QQuickItem *item, qreal dx, int stepMs)
{
    // A row that was swiped before and reused still slides closed for a moment.
    if (auto *swipe = item->property("swipe").value<QObject *>())
        QTRY_COMPARE(swipe->property("position").toReal(), 0.0);
    // From near the edge the swipe leaves, so that the whole drag stays inside the window.
    const QPointF start = item->mapToScene(QPointF(dx > 0 ? 10 : item->width() - 40, item->height() / 2));
    QTest::mousePress(_window, Qt::LeftButton, {}, start.toPoint());
    const int steps = 20;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(_window, (start + QPointF(dx * i / steps, 0)).toPoint(), stepMs);
    }
    QTest::mouseRelease(_window, Qt::LeftButton, {}, (start + QPointF(dx, 0)).toPoint(), stepMs);
}

void UiFixture::selectDestination(int index) { QMetaObject::invokeMethod(home(), "select", Q_ARG(QVariant, index)); }

} // namespace tidings::testing
