#pragma once

#include "TimedEntries.h"
#include "core/settings/ServiceSettings.h"

#include <QWidget>

#include <array>

class PictureButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TimedEntryGroup;
struct AppContext;

// "サービス設定": the switches, the four sound paths, her name and the three tables of timed entries. It is made at
// start-up and only hidden between uses; while it is open its check boxes are the live service settings.
class ServiceSettingsDialog : public QWidget {
    Q_OBJECT
public:
    // 705 × 448 pixels with the frame.
    static constexpr QSize clientSize { 703, 427 };
    static constexpr size_t soundCount = 4;

    explicit ServiceSettingsDialog(AppContext &context);
    ~ServiceSettingsDialog() override;

    // Modeless; showing does not reload the settings.
    void showServiceSettingsDialog();
    // Shows the settings record as it is now (after it was loaded at start-up).
    void fill();
    // The dialog's OK and Cancel.
    void accept();
    void cancel();
    // The record and the dialog read again from the settings file: as the dialog closes, and when another program
    // changed the file while it is closed.
    void reload();

    QCheckBox *flagBox(ServiceFlag flag) const { return m_flagBoxes[static_cast<size_t>(flag)]; }
    TimedEntryGroup *group(TimedTable table) const;
    PictureButton *soundLabel(size_t sound) const { return m_soundLabels[sound]; }
    QLineEdit *soundField(size_t sound) const { return m_soundFields[sound]; }
    QLineEdit *nameField() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // "付箋を常に上に" changed: open notes take the new top-most state at once.
    void notesOnTopChanged();
    // The record was loaded again from the file as the dialog closed.
    void reloaded();

protected:
    // Escape is Cancel, as in any dialog.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFlags();
    void buildSounds();
    void flagClicked(ServiceFlag flag, bool on);

    AppContext &m_context;
    std::array<QCheckBox *, serviceFlagCount> m_flagBoxes {};
    std::array<TimedEntryGroup *, 3> m_groups {};
    std::array<PictureButton *, soundCount> m_soundLabels {};
    std::array<QLineEdit *, soundCount> m_soundFields {};
    QLineEdit *m_name = nullptr;
    QWidget *m_form = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
