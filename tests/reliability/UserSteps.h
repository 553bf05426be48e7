#pragma once

#include <QPoint>
#include <QStringView>

#include <gtest/gtest.h>

// What a user does with the real program's windows, one step at a time, through the pointer and the keyboard of
// the X server. Each step waits for the window it needs and says what did not come when it fails. The places of
// the controls are those of the program's layout, relative to their window.
namespace UserSteps {

inline constexpr QStringView mainTitle = u"Tavisu";
inline constexpr QStringView noteTitle = u"tavisu"; // a note window has no title of its own
inline constexpr QStringView editorTitle = u"付箋 Text EDIT";
inline constexpr QStringView calendarTitle = u"スケジュールカレンダー";
inline constexpr QStringView serviceSettingsTitle = u"サービス設定";

// The program's layout scales with QT_SCALE_FACTOR: its points on the screen, in X pixels.
double scaleFactor();
QPoint onScreen(QPoint layoutPoint);

// A control of a window: the point a user clicks, relative to the window.
struct Control {
    QStringView window;
    QPoint point;
};

inline constexpr Control panelButton { mainTitle, { 104, 7 } };
inline constexpr Control calendarIcon { mainTitle, { 112, 48 } }; // on the accessories panel
inline constexpr Control character { mainTitle, { 66, 50 } };
inline constexpr Control noteText { noteTitle, { 28, 8 } };
inline constexpr Control editorText { editorTitle, { 100, 100 } };
inline constexpr Control editorUpdateButton { editorTitle, { 339, 17 } }; // "更新"
inline constexpr Control calendarDayText { calendarTitle, { 100, 260 } };
inline constexpr Control calendarSaveButton { calendarTitle, { 156, 408 } }; // "作成"
inline constexpr Control calendarSecondColour { calendarTitle, { 46, 378 } }; // "○" of the mark palette

::testing::AssertionResult waitForWindow(QStringView title);
// Points at the control, ready for a click.
::testing::AssertionResult pointAt(const Control &control);
::testing::AssertionResult clickOn(const Control &control);

// The panel button, then the calendar icon of the accessories panel; the calendar window appears.
::testing::AssertionResult openCalendar();
// The panel button four times: accessories, launcher, CD, then storage, which widens the main window.
::testing::AssertionResult openStoragePanel();
// A right click on her; the service settings dialog appears.
::testing::AssertionResult openServiceSettings();
// A double click on the note; the editor appears with its text.
::testing::AssertionResult openNoteEditor();
// A click into the text box, the cursor to the start of the text, then `text` typed there.
::testing::AssertionResult typeAtStart(const Control &textBox, const QString &text);

} // namespace UserSteps
