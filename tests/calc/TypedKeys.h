/*
 * Translates one typed character into the CalculatorKey it stands for, so tests can write key
 * sequences as plain strings.
 */
#pragma once

#include "calc/Calculator.h"

#include <QChar>

// Keys written as they are typed: digits, ".", "%", "+", "-", "X", "/", "=", "C" (clear all), "E" (clear entry).
inline CalculatorKey keyOf(QChar c)
{
    using Kind = CalculatorKey::Kind;
    // True for decimal digits of other scripts too; digitValue gives 0 to 9 for them all.
    if (c.isDigit())
        return CalculatorKey::digitKey(c.digitValue());
    switch (c.unicode()) {
    case u'.':
        return CalculatorKey::of(Kind::Decimal);
    case u'%':
        return CalculatorKey::of(Kind::Percent);
    case u'C':
        return CalculatorKey::of(Kind::Clear);
    case u'E':
        return CalculatorKey::of(Kind::ClearEntry);
    case u'+':
        return CalculatorKey::operatorKey(Operator::Add);
    case u'-':
        return CalculatorKey::operatorKey(Operator::Subtract);
    case u'X':
        return CalculatorKey::operatorKey(Operator::Multiply);
    case u'/':
        return CalculatorKey::operatorKey(Operator::Divide);
    // Not only "=" ends here but any unlisted character, a lower-case "x" included.
    default:
        return CalculatorKey::operatorKey(Operator::Equals);
    }
}
