/*
 * Runs the calculator one key at a time. press() hands a key to its handler, which changes the
 * display text or moves it into an operand and asks the output for a voice. The last key decides
 * whether a digit extends the entry or starts a new one. The operand count decides whether an
 * operator just stores its operand or first works out the operator still waiting. Typed values are
 * kept as text and read as numbers when a result is needed.
 */
#include "Calculator.h"

namespace {

QString operatorVoice(Operator o)
{
    switch (o) {
    case Operator::Divide:
        return QStringLiteral("WAV105");
    case Operator::Add:
        return QStringLiteral("WAV102");
    case Operator::Multiply:
        return QStringLiteral("WAV104");
    case Operator::Subtract:
        return QStringLiteral("WAV103");
    case Operator::Equals:
        return QStringLiteral("WAV106");
    }
    return {};
}

Calculator::PendingOp pendingFor(Operator o)
{
    switch (o) {
    case Operator::Divide:
        return Calculator::PendingOp::Divide;
    case Operator::Add:
        return Calculator::PendingOp::Add;
    case Operator::Multiply:
        return Calculator::PendingOp::Multiply;
    case Operator::Subtract:
        return Calculator::PendingOp::Subtract;
    case Operator::Equals:
        return Calculator::PendingOp::Equals;
    }
    return Calculator::PendingOp::None;
}

// Counts the leading characters that form a number: an optional sign, digits with at most one
// point, and an exponent if digits follow it. At least one digit is needed beside the point, so
// "12." gives 3, ".5" gives 2, "1e" gives 1 and "-" gives 0.
int leadingNumberLength(const QString &text)
{
    int i = 0;
    const auto digitsFrom = [&text](int at) {
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9')
            ++at;
        return at;
    };
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const int integerEnd = digitsFrom(i);
    int end = integerEnd;
    bool anyDigit = integerEnd > i;
    if (end < text.size() && text[end] == u'.') {
        const int fractionEnd = digitsFrom(end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit)
        return 0;
    if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        int exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == u'-' || text[exponent] == u'+'))
            ++exponent;
        const int exponentEnd = digitsFrom(exponent);
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    return end;
}

} // namespace

// Must not call the output yet: CalculatorWindow passes itself here before its labels are created.
Calculator::Calculator(CalculatorOutput &output)
    : m_output(output)
{
}

void Calculator::reset()
{
    m_operand1 = std::monostate {};
    m_operand2.clear();
    m_pointTyped = false;
    m_operandCount = 0;
    m_lastKey = LastKey::None;
    m_pendingOp = PendingOp::None;
    m_heldDisplay.clear();
    setDisplay(QStringLiteral("0."));
}

void Calculator::press(const CalculatorKey &key)
{
    switch (key.kind) {
    case CalculatorKey::Kind::Digit:
        digit(key.digit);
        break;
    case CalculatorKey::Kind::Operator:
        operatorKey(key.op);
        break;
    case CalculatorKey::Kind::Clear:
        clearAll();
        break;
    case CalculatorKey::Kind::ClearEntry:
        clearEntry();
        break;
    case CalculatorKey::Kind::Decimal:
        decimalPoint();
        break;
    case CalculatorKey::Kind::Percent:
        percent();
        break;
    }
}

void Calculator::clearAll()
{
    setDisplay(QStringLiteral("0."));
    m_operand1 = 0.0;
    m_operand2 = QStringLiteral("0");
    m_pointTyped = false;
    m_operandCount = 0;
    m_lastKey = LastKey::None;
    m_pendingOp = PendingOp::None;
    m_output.say(QStringLiteral("WAV100"));
}

// Drops just the entry. The operands, their count and the pending operator stay, so 5 + 3 CE 4 =
// gives 9.
void Calculator::clearEntry()
{
    setDisplay(QStringLiteral("0."));
    m_pointTyped = false;
    m_lastKey = LastKey::ClearEntry;
    m_output.say(QStringLiteral("WAV101"));
}

// Within an entry the text stays as it is and the next digits go behind the point: 1, 2, point, 5
// gives "12.5". As the first key of an entry it supplies the zero, with the minus if one was
// pressed.
void Calculator::decimalPoint()
{
    if (m_lastKey == LastKey::Neg)
        setDisplay(QStringLiteral("-0."));
    else if (m_lastKey != LastKey::Nums)
        setDisplay(QStringLiteral("0."));
    m_pointTyped = true;
    m_lastKey = LastKey::Nums;
    m_output.say(QStringLiteral("WAV107"));
}

void Calculator::digit(int d)
{
    QString text = m_display;
    if (m_lastKey != LastKey::Nums) {
        text = QStringLiteral(".");
        m_pointTyped = false;
    }
    // Without a point typed, the digits grow in front of the trailing point: 1 gives "1.", then 2 gives "12.".
    if (m_pointTyped)
        text += QString::number(d);
    else
        text = text.left(text.indexOf(u'.')) + QString::number(d) + u'.';
    // The sign is held in the last key until the first digit arrives; later digits extend the text
    // and so keep it.
    if (m_lastKey == LastKey::Neg)
        text.prepend(u'-');
    setDisplay(text);
    m_lastKey = LastKey::Nums;
    m_output.say(QStringLiteral("WAV0%1").arg(d));
}

// Puts Percent in place of the pending operator and counts the entry as an operand. 200 X 15 %
// shows 0.15, and the next = multiplies to 30. The last key PercentOps keeps operatorKey() from
// counting the same entry again.
void Calculator::percent()
{
    setDisplay(generalForm(numberFromText(m_display) / 100));
    m_lastKey = LastKey::PercentOps;
    m_pendingOp = PendingOp::Percent;
    ++m_operandCount;
    m_pointTyped = true;
    m_output.say(QStringLiteral("WAV108"));
}

// Operators apply in the order pressed, without precedence. In 5 + 3 X 2 = the + stores 5, the X
// first works out 5 + 3 = 8 and then waits itself, and the = gives 16.
void Calculator::operatorKey(Operator o)
{
    m_heldDisplay = m_display;
    if (m_lastKey == LastKey::Nums)
        ++m_operandCount;

    if (m_operandCount == 0) {
        // With no operand yet, a minus is the sign of the number to come.
        if (o == Operator::Subtract && m_lastKey != LastKey::Neg) {
            setDisplay(u'-' + m_display);
            m_lastKey = LastKey::Neg;
        }
    } else if (m_operandCount == 1) {
        m_operand1 = m_display;
        // A minus right after another operator is the sign of the second operand: 5 X - 3 = gives
        // -15. After = it is a plain subtraction from the result, which is why Equals is excluded.
        if (o == Operator::Subtract && m_lastKey != LastKey::Nums && m_pendingOp != PendingOp::Equals) {
            setDisplay(QStringLiteral("-"));
            m_lastKey = LastKey::Neg;
        }
    } else {
        // A second "%" counts one operand more than there are; it still calculates instead of locking the keys.
        m_operand2 = m_heldDisplay;
        calculate();
        m_operandCount = 1;
    }

    // A sign isn't registered as an operator: the next digit needs to see Neg, and the operator
    // before the sign must stay pending.
    if (m_lastKey != LastKey::Neg) {
        m_lastKey = LastKey::Ops;
        m_pendingOp = pendingFor(o);
    }
    m_output.say(operatorVoice(o));
    setDisplay(runningResult(m_operand1));
}

void Calculator::calculate()
{
    const double first = numberOf(m_operand1);
    const double second = numberFromText(m_operand2);
    switch (m_pendingOp) {
    case PendingOp::Add:
        m_operand1 = first + second;
        break;
    case PendingOp::Subtract:
        m_operand1 = first - second;
        break;
    case PendingOp::Multiply:
    case PendingOp::Percent:
        m_operand1 = first * second;
        break;
    case PendingOp::Divide:
        // A zero divisor leaves the dividend as the running result: 8 / 0 = warns and then shows
        // 8.
        if (second == 0)
            m_output.warnDivisionByZero();
        else
            m_operand1 = first / second;
        break;
    // A number typed after = replaces the old result: 5 = 3 + goes on from 3.
    case PendingOp::Equals:
        m_operand1 = m_operand2;
        break;
    case PendingOp::None:
        break;
    }
}

void Calculator::setDisplay(const QString &text)
{
    m_display = text;
    m_output.showDisplay(m_display);
}

// Cuts instead of rounding, so 2 / 3 shows 0.666. integerLength() counts the minus, so the 4 added
// to it covers the point and three decimals for either sign.
QString Calculator::runningResult(const Operand &operand)
{
    if (std::holds_alternative<std::monostate>(operand))
        return {};
    const double value = numberOf(operand);
    const QString general = generalForm(value);
    if (general.contains(u'e') || integerLength(general) > 12)
        return exponentForm(value);
    const QString s = general.left(12);
    return s.left(integerLength(s) + 4);
}

QString Calculator::exponentForm(double value)
{
    // Cutting a number with more than 12 integer places to 12 characters would show a wrong number: the
    // mantissa keeps three decimals and the exponent keeps the size.
    const QString full = QString::number(value, 'e', 14);
    const qsizetype e = full.indexOf(u'e');
    QString mantissa = full.left(e);
    mantissa = mantissa.left(integerLength(mantissa) + 4);
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.endsWith(u'.'))
        mantissa.chop(1);
    return mantissa + full.mid(e);
}

qsizetype Calculator::integerLength(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? text.size() : point;
}

QString Calculator::generalForm(double value)
{
    // Negative zero also equals 0, so it comes out without a sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

double Calculator::numberFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int length = leadingNumberLength(trimmed);
    return length == 0 ? 0 : trimmed.left(length).toDouble();
}

double Calculator::numberOf(const Operand &operand)
{
    if (const double *number = std::get_if<double>(&operand))
        return *number;
    if (const QString *text = std::get_if<QString>(&operand))
        return numberFromText(*text);
    return 0;
}
