/*
 * Checks the environment for a display before Qt starts, then watches Qt's messages while it opens
 * one. The guard installs a handler that stores messages in order and notes the X plug-in's
 * refusal; a fatal message then either ends the program with one line or releases the stored ones
 * first.
 */
#include "DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int exitFailure = 1;

QString needText()
{
    return QStringLiteral("she needs an X display (or XWayland on a Wayland session)");
}

// Owns copies of the strings, since the context's pointers may not outlive the handler's call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// Qt's handler is a plain function without a data argument, so its state lives here and serves one
// guard at a time.
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;
bool displayRefused = false;

void passOn(const HeldMessage &message)
{
    const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                     message.category.constData());
    previousHandler(message.type, context, message.text);
}

void passOnHeld()
{
    for (const HeldMessage &message : heldMessages)
        passOn(message);
    heldMessages.clear();
}

void holdOrEnd(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        // The X platform plug-in says so before Qt gives up on every plug-in.
        if (qstrcmp(context.category, "qt.qpa.xcb") == 0 && text.startsWith(u"could not connect to display"))
            displayRefused = true;
        heldMessages.push_back({ type, context.file, context.line, context.function, context.category, text });
        return;
    }
    if (displayRefused) {
        const QString line = QStringLiteral("tavisu: cannot open the X display \"") + qEnvironmentVariable("DISPLAY")
            + QStringLiteral("\": ") + needText() + u'\n';
        std::fputs(line.toLocal8Bit().constData(), stderr);
        // Ends at once, without destructors or exit handlers and without the abort that follows a
        // fatal message.
        std::_Exit(exitFailure);
    }
    passOnHeld();
    previousHandler(type, context, text);
}

} // namespace

QString missingDisplay()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(u"xcb"))
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("tavisu: no X display (DISPLAY is not set): ") + needText();
    return {};
}

DisplayOpeningGuard::DisplayOpeningGuard()
{
    previousHandler = qInstallMessageHandler(holdOrEnd);
}

DisplayOpeningGuard::~DisplayOpeningGuard()
{
    // The old handler returns first, so new messages are no longer held.
    qInstallMessageHandler(previousHandler);
    passOnHeld();
}
