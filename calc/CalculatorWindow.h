#pragma once

#include "Calculator.h"

#include <QWidget>

#include <array>

struct AppContext;
class QLabel;
class QPushButton;
class ReleaseLabel;

// The calculator window "My  電卓": a display row, a row of switches (size, voices, copy) and the keypad. It
// turns buttons and keys into calls of the key machine and speaks what the machine says.
class CalculatorWindow : public QWidget, private CalculatorOutput {
    Q_OBJECT
public:
    explicit CalculatorWindow(AppContext &context);
    ~CalculatorWindow() override;

    // Opens beside the main window, whose frame stands at `mainWindowPos` (pixels); an open calculator is raised.
    void open(QPoint mainWindowPos);

    QLabel *readout() const { return m_readout; }
    ReleaseLabel *sizeSwitch() const { return m_sizeSwitch; }
    ReleaseLabel *voiceSwitch() const { return m_voiceSwitch; }
    ReleaseLabel *copyLabel() const { return m_copyLabel; }
    QPushButton *button(const CalculatorKey &key) const;
    QPushButton *offButton() const { return m_offButton; }
    QWidget *focusBox() const { return m_focusBox; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Size { Whole, Small };
    enum class Voices { On, Off };

    void showDisplay(const QString &text) override;
    void say(const QString &voice) override;
    void warnDivisionByZero() override;

    QPushButton *addKey(const QString &caption, int column, int row);
    void pressKey(const CalculatorKey &key);
    void readResultAloud();
    void switchOff();
    void setSize(Size size);
    void setVoices(Voices voices);
    void toggleSize();
    void toggleVoices();
    void copyPressed();
    void copyReleased();
    bool copyable() const;

    AppContext &m_context;
    Calculator m_calculator;
    QLabel *m_readout;
    ReleaseLabel *m_sizeSwitch;
    ReleaseLabel *m_voiceSwitch;
    ReleaseLabel *m_copyLabel;
    QWidget *m_focusBox;
    std::array<QPushButton *, 10> m_numbers {};
    std::array<QPushButton *, 5> m_operators {};
    QPushButton *m_cancel = nullptr;
    QPushButton *m_cancelEntry = nullptr;
    QPushButton *m_decimal = nullptr;
    QPushButton *m_percent = nullptr;
    QPushButton *m_offButton = nullptr;
    Size m_size = Size::Whole;
    Voices m_voices = Voices::On;
    // Counts openings, so a reading still playing when the window closes and opens again stops.
    int m_opening = 0;
};
