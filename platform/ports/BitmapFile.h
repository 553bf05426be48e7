#pragma once

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

// Reads the program's pictures, found as findProgramFile finds them. Plain BMP files are decoded here, so the first
// frame at ratio 1 never wakes the image reader and its probe of the image plug-ins; other BMP forms and the 2x PNG
// files go to Qt's built-in readers. A missing or unreadable file gives a null picture.
//
// Each shipped BMP has a 2x form beside it (ResourceNames::doubleSizeName). On a screen whose device pixel ratio is
// above 1 that form is read, but only while the 1x file is the very one the build drew with it: a user's own 1x
// picture in its place wins and is scaled smoothly instead.

// The sharpest source of `path` for a screen of device pixel ratio `ratio`: the 2x form with devicePixelRatio 2,
// or the 1x picture with devicePixelRatio 1.
QImage readBitmap(const QString &path, qreal ratio);

// A picture of which only parts are shown, such as her sheet of poses: a plain BMP is kept as its file's bytes,
// smaller than the decoded picture, and each part is decoded when it is asked for. Any other source is decoded
// whole at once. part() and whole() give what cutOut and readBitmap give.
class BitmapSheet {
public:
    BitmapSheet(const QString &path, qreal ratio);

    bool isNull() const { return m_plain.isEmpty() && m_decoded.isNull(); }
    QImage part(const QRect &logical) const;
    QImage whole() const;

private:
    QByteArray m_plain;
    QImage m_decoded;
};

// The part `logical` of `image`, in its logical pixels, keeping its devicePixelRatio.
QImage cutOut(const QImage &image, const QRect &logical);

// `image` scaled smoothly to `ratio` device pixels per logical pixel, with that devicePixelRatio; its logical size
// stays. Unchanged when it already has that ratio.
QImage fittedToRatio(const QImage &image, qreal ratio);

// readBitmap fitted to `ratio`: what a window shows on that screen.
QPixmap loadBitmap(const QString &path, qreal ratio);
