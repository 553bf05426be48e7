/*
 * Turns a key press into a calculator key in two steps, first by key code for the keys with a
 * fixed meaning, then by the single character typed.
 */
#include "CalculatorKeys.h"

#include <Qt>

std::optional<CalculatorKey> calculatorKeyFor(int key, const QString &text)
{
    using Kind = CalculatorKey::Kind;
    // These keys are matched by code because what they type, if anything, is a control character
    // that the comparisons further down wouldn't match.
    switch (key) {
    case Qt::Key_Delete:
        return CalculatorKey::of(Kind::Clear);
    case Qt::Key_Escape:
        return CalculatorKey::of(Kind::ClearEntry);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CalculatorKey::operatorKey(Operator::Equals);
    default:
        break;
    }
    // A key that types nothing, such as Shift, or more than one character means nothing to the
    // calculator.
    if (text.size() != 1)
        return std::nullopt;
    const QChar c = text.front();
    if (c >= u'0' && c <= u'9')
        return CalculatorKey::digitKey(c.unicode() - u'0');
    switch (c.unicode()) {
    case u'C':
        return CalculatorKey::of(Kind::Clear);
    case u'.':
        return CalculatorKey::of(Kind::Decimal);
    case u'%':
        return CalculatorKey::of(Kind::Percent);
    case u'+':
        return CalculatorKey::operatorKey(Operator::Add);
    case u'-':
        return CalculatorKey::operatorKey(Operator::Subtract);
    case u'/':
        return CalculatorKey::operatorKey(Operator::Divide);
    case u'=':
        return CalculatorKey::operatorKey(Operator::Equals);
    case u'X':
    case u'x':
    case u'*':
        return CalculatorKey::operatorKey(Operator::Multiply);
    default:
        return std::nullopt;
    }
}
