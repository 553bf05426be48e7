#pragma once

#include "Dialogs.h"

#include <QDialog>

class QLineEdit;

// The forms run time's input box: the prompt (lines split by "\n") at the top left, "OK" and "ｷｬﾝｾﾙ" stacked at
// the right, the text field across the bottom.
class InputBoxDialog final : public QDialog {
    Q_OBJECT
public:
    InputBoxDialog(QWidget *parent, const QString &prompt, const QString &title, const QString &defaultText,
                   InputMasking masking);
    QString text() const;

private:
    QLineEdit *m_text;
};
