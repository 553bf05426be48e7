/*
 * Moves text between a plain text box and the clipboard: copy and cut work on the selection, paste
 * writes over it, and copyAll takes the whole text.
 */
#include "TextBoxClipboard.h"

#include "platform/ports/Clipboard.h"

#include <QPlainTextEdit>

namespace {

// A text cursor's selection separates its lines with Unicode separators.
QString selectionOf(const QPlainTextEdit &box)
{
    QString text = box.textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace

namespace TextBoxClipboard {

void copy(QPlainTextEdit &box, Clipboard &clipboard)
{
    clipboard.setText(selectionOf(box));
}

void cut(QPlainTextEdit &box, Clipboard &clipboard)
{
    copy(box, clipboard);
    // textCursor() returns a copy, but that copy edits the box's own document, so the text does
    // go.
    box.textCursor().removeSelectedText();
}

void paste(QPlainTextEdit &box, const Clipboard &clipboard)
{
    box.insertPlainText(clipboard.text());
}

bool copyAll(QPlainTextEdit &box, Clipboard &clipboard)
{
    const QString text = box.toPlainText();
    // An empty box leaves the clipboard's content as it was.
    if (text.isEmpty())
        return false;
    clipboard.setText(text);
    return true;
}

} // namespace TextBoxClipboard
