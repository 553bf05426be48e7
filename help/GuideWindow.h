#pragma once

#include "core/PanelState.h"

#include <QWidget>

#include <array>
#include <memory>

struct AppContext;
class GuidePanel;
class ManualWindow;
class QLabel;
class QPushButton;

// The main-screen guide: a labelled picture of the main window in its current mode, and the way to the manual.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(AppContext &context);
    ~GuideWindow() override;

    // Shows the panel of the main window's state, centred on the screen.
    void showFor(PanelState mainWindowMode);
    // The exit sequence closes the manual with the guide.
    void closeWithManual();

    const GuidePanel *shownPanel() const;
    QLabel *title() const { return m_title; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *explainButton() const { return m_explain; }
    ManualWindow *manual() const { return m_manual.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openManual();

    AppContext &m_context;
    QLabel *m_title;
    QPushButton *m_explain;
    QPushButton *m_cancel;
    std::array<GuidePanel *, 7> m_panels {};
    std::unique_ptr<ManualWindow> m_manual;
};
