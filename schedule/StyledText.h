#pragma once

#include "StyleCodes.h"

class QPlainTextEdit;

// Shows a text box in the font size, text colour and background of a day's style codes.
void applyStyleCodes(QPlainTextEdit &box, const StyleCodes &codes);
