/*
 * Keeps the validator's allowance in step with the text: never below the typing limit, and
 * shrinking as an overlong loaded text is shortened.
 */
#include "TypedLengthField.h"

#include <algorithm>

TypedLengthField::TypedLengthField(int limit, QWidget *parent)
    : QLineEdit(parent)
    , m_limit(limit)
    , m_allowed(limit)
{
    setValidator(new Limit(this));
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_allowed = std::max<qsizetype>(m_limit, text.size()); });
}

void TypedLengthField::setLoadedText(const QString &text)
{
    // Raised before setText so that the validator already accepts the text: with limit 5, eight
    // loaded characters allow 8, and cutting them to six allows 6.
    m_allowed = std::max<qsizetype>(m_limit, text.size());
    setText(text);
}
