#include "tidings/utils/opml.h"

#include "platform/errors.h"
#include "platform/http_client.h"

#include <QSet>
#include <QUrl>
#include <pugixml.hpp>
#include <sstream>

namespace tidings {

namespace {
void collect(const pugi::xml_node &parent, std::vector<Feed> &feeds, QSet<QString> &seen)
{
    for (const pugi::xml_node &outline : parent.children("outline")) {
        const QString url = QString::fromUtf8(outline.attribute("xmlUrl").value()).trimmed();
        if (!url.isEmpty()) {
            const QUrl parsed(url, QUrl::StrictMode);
            if (platform::isWebUrl(parsed) && !seen.contains(url)) {
                seen.insert(url);
                QString title = QString::fromUtf8(outline.attribute("title").value()).trimmed();
                if (title.isEmpty())
                    title = QString::fromUtf8(outline.attribute("text").value()).trimmed();
                if (title.isEmpty())
                    title = parsed.host();
                feeds.emplace_back(url, title);
            }
        }
        collect(outline, feeds, seen); // folders hold their feeds as nested outlines
    }
}
} // namespace

std::vector<Feed> parseOpml(const QByteArray &document)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(document.constData(), size_t(document.size())) || std::string(doc.document_element().name()) != "opml")
        throw platform::FormatError(QStringLiteral("This is not an OPML file."));
    std::vector<Feed> feeds;
    QSet<QString> seen;
    collect(doc.document_element().child("body"), feeds, seen);
    return feeds;
}

QByteArray writeOpml(const std::vector<Feed> &feeds)
{
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto opml = doc.append_child("opml");
    opml.append_attribute("version") = "2.0";
    opml.append_child("head").append_child("title").text() = "Tidings feeds";
    auto body = opml.append_child("body");
    for (const Feed &feed : feeds) {
        auto outline = body.append_child("outline");
        const std::string title = feed.title().toStdString();
        outline.append_attribute("type") = "rss";
        outline.append_attribute("text") = title.c_str();
        outline.append_attribute("title") = title.c_str();
        outline.append_attribute("xmlUrl") = feed.url().toStdString().c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

QString importSummary(int added, int alreadyListed)
{
    QString text = added == 1 ? QStringLiteral("Added 1 feed") : QStringLiteral("Added %1 feeds").arg(added);
    if (alreadyListed > 0)
        text += alreadyListed == 1 ? QStringLiteral("; 1 was already listed")
                                   : QStringLiteral("; %1 were already listed").arg(alreadyListed);
    return text + QLatin1Char('.');
}

} // namespace tidings
