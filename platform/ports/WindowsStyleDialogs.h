#pragma once

#include "Dialogs.h"

// Message boxes and input boxes laid out like those of Japanese Windows 3.1: the buttons in Windows order with
// their Japanese captions, the style's icon and default button, Escape for the cancelling button.
class WindowsStyleDialogs final : public Dialogs {
public:
    DialogResult messageBox(QWidget *parent, const QString &text, unsigned style, const QString &title) override;
    QString inputBox(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText = {},
                     InputMasking masking = InputMasking::Plain) override;
};
