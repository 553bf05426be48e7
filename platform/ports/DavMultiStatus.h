#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One <response> of a WebDAV multi-status answer, with the properties the calendar code asks for.
struct DavResponse {
    QString href;
    int status = 200; // the response's own status, or that of its first successful propstat
    QByteArray etag;
    QStringList resourceTypes; // local names: "collection", "calendar", …
    QString principal; // current-user-principal
    QString calendarHome; // calendar-home-set
};

struct DavMultiStatus {
    QList<DavResponse> responses;
    QByteArray syncToken;
    bool valid = false;

    // Reads an answer; one that is not a multi-status document gives valid = false.
    static DavMultiStatus parse(const QByteArray &xml);
};
