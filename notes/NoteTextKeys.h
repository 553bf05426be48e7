#pragma once

class QPlainTextEdit;

// A note's text box as the keyboard meets it: Tab and Shift+Tab move on to the next control, so that a keyboard
// alone can leave it, and Ctrl+Tab types the tab character that Tab no longer does.
void letTabLeaveNoteText(QPlainTextEdit &text);
