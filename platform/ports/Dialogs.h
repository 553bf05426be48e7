#pragma once

#include <QString>

#include <optional>

class QWidget;

// Message box styles and results with the values of the Windows API, so call sites read like the originals.
namespace MessageBoxStyle {
enum : unsigned {
    Ok = 0x0,
    OkCancel = 0x1,
    YesNoCancel = 0x3,
    YesNo = 0x4,
    RetryCancel = 0x5,
    IconHand = 0x10,
    IconQuestion = 0x20,
    IconExclamation = 0x30,
    IconAsterisk = 0x40,
    DefButton2 = 0x100,
};
}

enum class DialogResult { Ok = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7 };

enum class InputMasking { Plain, Masked };

// Modal message boxes and input boxes.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual DialogResult messageBox(QWidget *parent, const QString &text, unsigned style, const QString &title) = 0;
    // The prompt may hold CR LF line breaks. Cancel gives the empty text, as the forms run time's InputBox does.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &defaultText = {}, InputMasking masking = InputMasking::Plain)
        = 0;
};
