#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

// Escape anywhere in `window` presses `button`, its close or cancel button, as long as the button is enabled.
inline void pressOnEscape(QWidget &window, QAbstractButton &button)
{
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), &window), &QShortcut::activated, &button, [&button] {
        if (button.isEnabled())
            button.click();
    });
}
