#include "platform/http_client.h"
#include "platform/errors.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace platform {

bool isWebUrl(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0);
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QNetworkAccessManager &networkManager()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager();
        // Nothing we fetch is worth a cookie jar shared between sites.
        m->setCookieJar(nullptr);
        return m;
    }();
    return *manager;
}

QCoro::Task<HttpResponse> httpSend(HttpRequest request)
{
    return httpSend(networkManager(), std::move(request));
}

QCoro::Task<HttpResponse> httpSend(QNetworkAccessManager &manager, HttpRequest request)
{
    QNetworkRequest req(request.url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     request.followRedirects ? QNetworkRequest::NoLessSafeRedirectPolicy
                                             : QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto &[name, value] : request.headers)
        req.setRawHeader(name, value);

    // A HEAD sent as a custom verb would wait for the body its Content-Length announces.
    QNetworkReply *reply = request.method == "HEAD" ? manager.head(req)
                                                    : manager.sendCustomRequest(req, request.method, request.body);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> guard(reply, [](QNetworkReply *r) { r->deleteLater(); });

    // QNetworkRequest's transfer timeout only measures silence; a server that trickles a
    // byte now and then would keep it alive forever, so the deadline is a timer of our own.
    auto timedOut = std::make_shared<bool>(false);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    timer.start(request.deadline);

    co_await reply;
    timer.stop();

    if (*timedOut)
        throw TimeoutError(QStringLiteral("No complete answer from %1 within %2 seconds.")
                               .arg(request.url.host())
                               .arg(double(request.deadline.count()) / 1000.0));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    // Protocol-level HTTP errors still carry a status; anything without one never got an answer.
    if (!status.isValid() || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied))
        throw NetworkError(reply->errorString());

    HttpResponse response;
    response.status = status.toInt();
    response.url = reply->url();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

} // namespace platform
