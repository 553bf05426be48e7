#pragma once

class QColor;
class QWidget;

// Draws `widget` in fixed colours whatever the desktop's palette: its text in `text` on a ground filled with
// `ground`. A palette does what a style sheet would for these two colours, without the style sheet engine's polish
// of the widget.
void setFixedColours(QWidget &widget, const QColor &text, const QColor &ground);
