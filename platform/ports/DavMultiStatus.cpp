/*
 * Reads a WebDAV multistatus body in one forward pass into a list of responses and a sync token.
 * parse hands each response element to readResponse, which hands the properties of each propstat
 * to readProp, all on the same QXmlStreamReader. Each level must consume its element up to the end
 * tag, by reading its text or skipping it, because the caller's loop goes on from there. Elements
 * are matched by local name, whatever their namespace or prefix.
 */
#include "DavMultiStatus.h"

#include <QXmlStreamReader>

namespace {

// "HTTP/1.1 404 Not Found" → 404.
int statusCode(const QString &line)
{
    // A line without a code, or with something else in its place, gives 0, which readResponse does
    // not count as success.
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts.at(1).toInt() : 0;
}

// Reads the properties of one <prop> element into `into`.
void readProp(QXmlStreamReader &xml, DavResponse &into)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == u"getetag") {
            into.etag = xml.readElementText().toUtf8();
        } else if (name == u"resourcetype") {
            while (xml.readNextStartElement()) {
                // The type is the child element's name itself, such as "collection"; skipping the
                // element then moves past its end tag.
                into.resourceTypes.append(xml.name().toString());
                xml.skipCurrentElement();
            }
        } else if (name == u"current-user-principal" || name == u"calendar-home-set") {
            QString href;
            while (xml.readNextStartElement()) {
                // The first non-empty href wins; later ones are skipped.
                if (xml.name() == u"href" && href.isEmpty())
                    href = xml.readElementText().trimmed();
                else
                    xml.skipCurrentElement();
            }
            (name == u"calendar-home-set" ? into.calendarHome : into.principal) = href;
        } else {
            xml.skipCurrentElement();
        }
    }
}

DavResponse readResponse(QXmlStreamReader &xml)
{
    DavResponse response;
    bool ownStatus = false;
    bool propsTaken = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"href") {
            response.href = xml.readElementText().trimmed();
        } else if (xml.name() == u"status") {
            response.status = statusCode(xml.readElementText());
            ownStatus = true;
        } else if (xml.name() == u"propstat") {
            // Gathered apart from the response, because the status that decides whether these
            // properties count may come after them. A propstat without a status keeps 0 and is
            // dropped.
            DavResponse props;
            int status = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"prop")
                    readProp(xml, props);
                else if (xml.name() == u"status")
                    status = statusCode(xml.readElementText());
                else
                    xml.skipCurrentElement();
            }
            // Properties the server does not have come in a propstat of their own with status 404.
            if (status / 100 != 2)
                continue;
            propsTaken = true;
            response.etag = props.etag;
            response.resourceTypes += props.resourceTypes;
            if (!props.principal.isEmpty())
                response.principal = props.principal;
            if (!props.calendarHome.isEmpty())
                response.calendarHome = props.calendarHome;
        } else {
            xml.skipCurrentElement();
        }
    }
    // With neither a status of its own nor a successful propstat, the resource counts as missing.
    if (!ownStatus && !propsTaken)
        response.status = 404;
    return response;
}

} // namespace

DavMultiStatus DavMultiStatus::parse(const QByteArray &bytes)
{
    DavMultiStatus result;
    QXmlStreamReader xml(bytes);
    if (!xml.readNextStartElement() || xml.name() != u"multistatus")
        return result;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"response")
            result.responses.append(readResponse(xml));
        else if (xml.name() == u"sync-token")
            result.syncToken = xml.readElementText().trimmed().toUtf8();
        else
            xml.skipCurrentElement();
    }
    // The loops end the same way at a parse error as at the closing tag; only hasError tells the
    // two apart. What was read before the error is dropped, so that a body cut off half-way cannot
    // pass for a complete listing.
    result.valid = !xml.hasError();
    if (!result.valid)
        result.responses.clear();
    return result;
}
