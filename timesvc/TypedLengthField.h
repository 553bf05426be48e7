#pragma once

#include <QLineEdit>
#include <QValidator>

// An input field of the settings dialog: typing and pasting stop at `limit` characters, as a maximum length does,
// but a longer text put in from the settings file is shown whole (a maximum length would cut it), so that storing
// it meets the dialog's own check instead of losing its end unseen. Such a text may be shortened, never lengthened.
class TypedLengthField : public QLineEdit {
public:
    TypedLengthField(int limit, QWidget *parent);

    int typedLimit() const { return m_limit; }
    // Puts a text from the file into the field, however long.
    void setLoadedText(const QString &text);

private:
    class Limit : public QValidator {
    public:
        explicit Limit(TypedLengthField *field)
            : QValidator(field)
            , m_field(*field)
        {
        }
        State validate(QString &input, int &) const override
        {
            return input.size() <= m_field.m_allowed ? Acceptable : Invalid;
        }

    private:
        const TypedLengthField &m_field;
    };

    int m_limit;
    qsizetype m_allowed;
};
