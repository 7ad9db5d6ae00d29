// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/http_client.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;

// The only place that speaks HTTP to a pod. Every request carries the session's access
// token and a DPoP proof made for that very method and address, obtained just before it
// is sent.
namespace cairn {

enum class ResourceStatus { exist, notExist, unknown, forbidden };

// The content kinds a write or delete declares. autoDetect takes the type from the file
// name's extension ("*/*" for an unknown one).
enum class ResourceContentType { turtleText, directory, binary, any, autoDetect };

QString contentTypeText(ResourceContentType type, const QString &url);
// The MIME type of a file name by its extension, or nothing when the table has none.
std::optional<QString> mimeTypeOfFileName(const QString &fileName);

struct ContainerListing {
    QStringList files;
    QStringList subDirs;
};

// The shared client every pod request goes through. It has connections of its own, so
// that closing it at logout drops them without touching other traffic; requests still in
// flight then finish on the old client.
class PodHttpClient {
public:
    PodHttpClient();
    ~PodHttpClient();
    PodHttpClient(const PodHttpClient &) = delete;
    PodHttpClient &operator=(const PodHttpClient &) = delete;

    // Sends one request. A GET, HEAD, PUT or DELETE that fails on the connection (an idle
    // connection the server closed) is sent once more; other failures reach the caller.
    QCoro::Task<platform::HttpResponse> send(platform::HttpRequest request);

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
};

std::shared_ptr<PodHttpClient> podHttpClient();
void closePodHttpClient();
// Requests sent to pods since the start of the process, retries included (benchmarks
// and tests count them).
qint64 podRequestCount();

QCoro::Task<ResourceStatus> checkResourceStatus(QString url, bool isFile = true, bool useHead = false);
// The body of a resource; `accept` asks for one of its representations (a profile as Turtle).
QCoro::Task<QByteArray> getResource(QString url, QByteArray accept = "*/*");
QCoro::Task<> createResource(QString url, QByteArray content = {},
                             ResourceContentType contentType = ResourceContentType::turtleText, bool isFile = true,
                             bool replaceIfExist = true);
QCoro::Task<> deleteResource(QString url, ResourceContentType contentType = ResourceContentType::any);
QCoro::Task<ContainerListing> getResourcesInContainer(QString url);

// The server's Turtle description of a container, read line by line.
ContainerListing parseGetContainerResponse(const QString &body);

} // namespace cairn
