/*
 * Checks which calculator key, if any, a keyboard press stands for, given both its key code and
 * its text.
 */
#include "calc/CalculatorKeys.h"

#include <gtest/gtest.h>

namespace {

using Kind = CalculatorKey::Kind;

// Both inputs matter. Delete and Left share an empty text, so the key code tells them apart, while
// "C" and "c" share a key code and differ in text alone.
struct KeyCase {
    int key;
    const char16_t *text;
    // Empty when the press means nothing to the calculator.
    std::optional<CalculatorKey> expected;
};

// Case counts for C, where only the capital clears, but not for X, which multiplies either way.
// Return and Enter both act as equals, and Backspace is not mapped.
TEST(CalculatorKeys, KeyboardMap)
{
    const KeyCase cases[] = {
        { Qt::Key_Delete, u"", CalculatorKey::of(Kind::Clear) },
        { Qt::Key_Escape, u"\x1b", CalculatorKey::of(Kind::ClearEntry) },
        { Qt::Key_C, u"C", CalculatorKey::of(Kind::Clear) },
        { Qt::Key_C, u"c", std::nullopt },
        { Qt::Key_Period, u".", CalculatorKey::of(Kind::Decimal) },
        { Qt::Key_Percent, u"%", CalculatorKey::of(Kind::Percent) },
        { Qt::Key_0, u"0", CalculatorKey::digitKey(0) },
        { Qt::Key_7, u"7", CalculatorKey::digitKey(7) },
        { Qt::Key_9, u"9", CalculatorKey::digitKey(9) },
        { Qt::Key_Plus, u"+", CalculatorKey::operatorKey(Operator::Add) },
        { Qt::Key_Minus, u"-", CalculatorKey::operatorKey(Operator::Subtract) },
        { Qt::Key_Slash, u"/", CalculatorKey::operatorKey(Operator::Divide) },
        { Qt::Key_Equal, u"=", CalculatorKey::operatorKey(Operator::Equals) },
        { Qt::Key_X, u"X", CalculatorKey::operatorKey(Operator::Multiply) },
        { Qt::Key_X, u"x", CalculatorKey::operatorKey(Operator::Multiply) },
        { Qt::Key_Asterisk, u"*", CalculatorKey::operatorKey(Operator::Multiply) },
        { Qt::Key_Return, u"\r", CalculatorKey::operatorKey(Operator::Equals) },
        { Qt::Key_Enter, u"\r", CalculatorKey::operatorKey(Operator::Equals) },
        { Qt::Key_A, u"a", std::nullopt },
        { Qt::Key_Left, u"", std::nullopt },
        { Qt::Key_Backspace, u"\b", std::nullopt },
    };
    // Comparing optionals covers both outcomes: an empty one equals only another empty one, so an
    // unmapped press that yields a key fails too.
    for (const KeyCase &c : cases)
        EXPECT_EQ(calculatorKeyFor(c.key, QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
