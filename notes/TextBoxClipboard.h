#pragma once

class Clipboard;
class QPlainTextEdit;

// The clipboard buttons of the composer and the editor.
namespace TextBoxClipboard {

// The selection, with its line breaks as "\n".
void copy(QPlainTextEdit &box, Clipboard &clipboard);
void cut(QPlainTextEdit &box, Clipboard &clipboard);
// Replaces the selection with the clipboard's text.
void paste(QPlainTextEdit &box, const Clipboard &clipboard);
// The whole text, when there is any; false when the box is empty.
bool copyAll(QPlainTextEdit &box, Clipboard &clipboard);

} // namespace TextBoxClipboard
