#pragma once

#include <QString>

#include <variant>

// Operator keys by their index on the keypad.
enum class Operator { Divide = 0, Add = 1, Multiply = 2, Subtract = 3, Equals = 4 };

// One key of the calculator, from a button or the keyboard.
struct CalculatorKey {
    enum class Kind { Digit, Operator, Clear, ClearEntry, Decimal, Percent };
    Kind kind;
    int digit = 0;
    Operator op = Operator::Equals;

    static CalculatorKey digitKey(int d) { return { Kind::Digit, d }; }
    static CalculatorKey operatorKey(Operator o) { return { Kind::Operator, 0, o }; }
    static CalculatorKey of(Kind kind) { return { kind }; }
    friend bool operator==(const CalculatorKey &, const CalculatorKey &) = default;
};

// What the key machine shows and says while it handles a key, in the order it happens.
class CalculatorOutput {
public:
    virtual ~CalculatorOutput() = default;
    virtual void showDisplay(const QString &text) = 0;
    // A voice file name without its ".WAV".
    virtual void say(const QString &voice) = 0;
    virtual void warnDivisionByZero() = 0;
};

// The key machine of the four-function calculator: the entry being typed, the pending operator and the running
// result, driven by one key at a time. It knows nothing of windows or sound.
class Calculator {
public:
    enum class LastKey { None, ClearEntry, Nums, Neg, Ops, PercentOps };
    enum class PendingOp : char16_t {
        None = u' ',
        Add = u'+',
        Subtract = u'-',
        Multiply = u'X',
        Divide = u'/',
        Equals = u'=',
        Percent = u'%',
    };
    // Empty until the first operand arrives, then a number or a display text.
    using Operand = std::variant<std::monostate, double, QString>;

    explicit Calculator(CalculatorOutput &output);

    // The fresh state of an opened calculator: display "0.", no operands, nothing pending.
    void reset();
    void press(const CalculatorKey &key);
    void clearAll();
    void clearEntry();
    void decimalPoint();
    void digit(int d);
    void percent();
    void operatorKey(Operator o);

    const QString &display() const { return m_display; }
    LastKey lastKey() const { return m_lastKey; }
    PendingOp pendingOp() const { return m_pendingOp; }
    int operandCount() const { return m_operandCount; }

    // The running result: at most 12 characters of the general number form, cut to three decimals. A number too
    // long for that shows as a mantissa with three decimals and an exponent.
    static QString runningResult(const Operand &operand);
    // The shortest general number form: no thousands separators, a point only when there are decimals.
    static QString generalForm(double value);
    // A display text read as a number: its leading numeric part, 0 when there is none.
    static double numberFromText(const QString &text);

private:
    static QString exponentForm(double value);
    // Characters before the first ".", a minus sign included.
    static qsizetype integerLength(const QString &text);
    static double numberOf(const Operand &operand);
    void setDisplay(const QString &text);
    void calculate();

    CalculatorOutput &m_output;
    QString m_display = QStringLiteral("0.");
    Operand m_operand1;
    QString m_operand2;
    bool m_pointTyped = false;
    int m_operandCount = 0;
    LastKey m_lastKey = LastKey::None;
    PendingOp m_pendingOp = PendingOp::None;
    QString m_heldDisplay;
};
