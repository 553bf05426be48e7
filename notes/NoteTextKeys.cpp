/*
 * Sends Tab out of a text box to the next control and lets an event filter on the box turn
 * Ctrl+Tab into a typed tab character.
 */
#include "NoteTextKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

class ControlTabTyper final : public QObject {
public:
    explicit ControlTabTyper(QPlainTextEdit &text)
        : QObject(&text)
        , m_text(text)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier && !m_text.isReadOnly()) {
                m_text.insertPlainText(QStringLiteral("\t"));
                // Returning true ends the event here, so the box does not handle the same key
                // again.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit &m_text;
};

} // namespace

void letTabLeaveNoteText(QPlainTextEdit &text)
{
    text.setTabChangesFocus(true);
    // The filter is a child of the box it watches, so the two are destroyed together.
    text.installEventFilter(new ControlTabTyper(text));
}
