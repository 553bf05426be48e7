/*
 * Builds the service settings dialog and moves values between its controls and the shared
 * ServiceSettings. Check boxes change the settings as soon as they are clicked, whereas the sound
 * paths and the name are taken over only by OK, which then saves to the settings file. OK, Cancel,
 * Escape and the close button all end in reload, which reads the file again and refills the
 * controls, so whatever was not saved is dropped. The window is hidden rather than destroyed and
 * can be shown again.
 */
#include "ServiceSettingsDialog.h"

#include "TimedEntryGroup.h"
#include "core/AppContext.h"
#include "core/CharacterAnimation.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/WindowPlacement.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

// Only its difference from clientSize is used, as the assumed frame size until the real frame can
// be measured.
constexpr QSize outerSize { 705, 448 };
constexpr int nameLength = 10;

struct FlagCaption {
    ServiceFlag flag;
    QStringView caption;
};

// In the order of the settings file; the first seven make the left column.
constexpr FlagCaption flagCaptions[serviceFlagCount] = {
    { ServiceFlag::HourlyChime, u"時報セット" },
    { ServiceFlag::CoffeeTimes, u"ｺﾋｰﾀｲﾑｾｯﾄ" },
    { ServiceFlag::WeeklyCalls, u"呼出ｾｯﾄ" },
    { ServiceFlag::VoiceOn, u"音声ｾｯﾄ" },
    { ServiceFlag::ClockShown, u"時刻表示" },
    { ServiceFlag::StartTopLeft, u"　画面初期位置" },
    { ServiceFlag::NoticesCloseThemselves, u"ｻｰﾋﾞｽ ﾘｾｯﾄﾀｲﾑｾｯﾄ" },
    { ServiceFlag::ResourceThreshold10, u"ﾘｿｰｽ  X10% ﾛ20%" },
    { ServiceFlag::FileDisplayPosition, u"ﾌｧｨﾙ表示位置" },
    { ServiceFlag::OwnSoundFiles, u"ﾀｲﾏｰ音声切替" },
    { ServiceFlag::Doze, u"居眠りする" },
    { ServiceFlag::NotesOnTop, u"付箋を常に上に" },
    { ServiceFlag::CalculatorRight, u"電卓表示 右位置" },
    { ServiceFlag::FrameCorrection, u"表示枠がずれる(再起動して下さい)" },
};
constexpr size_t flagsPerColumn = 7;
constexpr int flagTop = 274;
constexpr int flagRow = 21;
constexpr int flagColumnLeft[] = { 8, 160 };
constexpr int flagColumnWidth[] = { 148, 224 };

// The sound path labels, in the order FILE_WAV1 … FILE_WAV4.
constexpr QStringView soundCaptions[ServiceSettingsDialog::soundCount]
    = { u"ﾜﾝﾀｯﾁﾀｲﾏ", u"ｺｰﾋｰﾀｲﾑ", u"呼出設定", u"年間呼出" };
constexpr int soundLeft = 388;
constexpr int soundFieldLeft = 468;
constexpr int soundTop = 294;
constexpr int soundRow = 24;

constexpr int groupTop = 6;
constexpr int groupLeft[] = { 6, 130, 398 };

// Member pointers let one loop serve the four sounds, each of which has its own getter, setter and
// default in ServiceSettings.
struct SoundPath {
    const QString &(ServiceSettings::*get)() const;
    void (ServiceSettings::*set)(const QString &);
    QString (ServiceSettings::*defaultPath)() const;
};

// Must keep the order of soundCaptions, as both are read with the same index. The weekly and the
// annual call share one default file.
const SoundPath soundPaths[ServiceSettingsDialog::soundCount] = {
    { &ServiceSettings::alarmSound, &ServiceSettings::setAlarmSound, &ServiceSettings::defaultAlarmSound },
    { &ServiceSettings::coffeeSound, &ServiceSettings::setCoffeeSound, &ServiceSettings::defaultCoffeeSound },
    { &ServiceSettings::weeklySound, &ServiceSettings::setWeeklySound, &ServiceSettings::defaultCallSound },
    { &ServiceSettings::annualSound, &ServiceSettings::setAnnualSound, &ServiceSettings::defaultCallSound },
};

} // namespace

ServiceSettingsDialog::ServiceSettingsDialog(AppContext &context)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setWindowTitle(QStringLiteral("サービス設定"));
    // The form keeps its layout; on a screen too small for it the dialog shrinks and the form scrolls.
    m_form = new QWidget;
    m_form->setFixedSize(clientSize);
    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(m_form);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    // The dialog may become smaller than the form, which then scrolls, but never larger.
    setMaximumSize(clientSize);

    // group() finds a group by casting its TimedTable to an index, so this order must match the
    // values of that enum.
    constexpr TimedTable tables[] = { TimedTable::Coffee, TimedTable::Weekly, TimedTable::Annual };
    for (size_t i = 0; i < m_groups.size(); ++i) {
        m_groups[i] = new TimedEntryGroup(tables[i], context, m_form);
        m_groups[i]->move(groupLeft[i], groupTop);
    }
    buildFlags();
    buildSounds();

    m_ok = new QPushButton(QStringLiteral("ＯＫ"), m_form);
    m_ok->setGeometry(566, 394, 62, 26);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_form);
    m_cancel->setGeometry(634, 394, 62, 26);
    for (QPushButton *button : { m_ok, m_cancel })
        button->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &ServiceSettingsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &ServiceSettingsDialog::cancel);
    // Comes last, because fill touches the check boxes, sound fields, name field and groups
    // created above.
    fill();
}

ServiceSettingsDialog::~ServiceSettingsDialog() = default;

void ServiceSettingsDialog::buildFlags()
{
    for (size_t i = 0; i < serviceFlagCount; ++i) {
        const FlagCaption &entry = flagCaptions[i];
        auto *box = new QCheckBox(entry.caption.toString(), m_form);
        const size_t column = i / flagsPerColumn;
        // Entry 9 falls into column 1, row 2: left 160, top 274 + 2 * 21 = 316.
        box->setGeometry(flagColumnLeft[column], flagTop + static_cast<int>(i % flagsPerColumn) * flagRow,
                         flagColumnWidth[column], flagRow);
        // Connected to clicked, not toggled: clicked is not emitted by setChecked, so fill can set
        // the boxes without running flagClicked.
        connect(box, &QCheckBox::clicked, this, [this, flag = entry.flag](bool on) { flagClicked(flag, on); });
        // Stored by the flag's own value, not by its place in flagCaptions, because fill looks the
        // boxes up by flag.
        m_flagBoxes[static_cast<size_t>(entry.flag)] = box;
    }
}

void ServiceSettingsDialog::buildSounds()
{
    auto *heading = new QLabel(QStringLiteral("音声ファィル") + QStringLiteral("(ﾌﾙﾊﾟｽで設定)"), m_form);
    heading->setGeometry(soundLeft, flagTop, 300, 18);
    for (size_t i = 0; i < soundCount; ++i) {
        const int top = soundTop + static_cast<int>(i) * soundRow;
        // A caption that puts the standard file back into its field when pressed.
        m_soundLabels[i] = new PictureButton(QPixmap(), QSize(soundFieldLeft - soundLeft - 4, 22), m_form);
        m_soundLabels[i]->setText(soundCaptions[i].toString());
        m_soundLabels[i]->move(soundLeft, top);
        m_soundLabels[i]->setCursor(Qt::PointingHandCursor);
        m_soundFields[i] = new QLineEdit(m_form);
        m_soundFields[i]->setGeometry(soundFieldLeft, top, clientSize.width() - soundFieldLeft - 6, 22);
        // A whole path, not the old 50 characters.
        m_soundFields[i]->setMaxLength(pathCapacity - 1);
        m_soundFields[i]->setAccessibleName(heading->text() + u' ' + soundCaptions[i].toString());
        // This changes the field alone; the setting follows when OK is pressed.
        connect(m_soundLabels[i], &PictureButton::clicked, this, [this, i] {
            const ServiceSettings &service = m_context.service;
            m_soundFields[i]->setText(std::invoke(soundPaths[i].defaultPath, service));
        });
    }
    // The name row stands below the four sound rows: 294 + 4 * 24 + 4 = 394.
    const int nameTop = soundTop + static_cast<int>(soundCount) * soundRow + 4;
    auto *nameLabel = new QLabel(QStringLiteral("彼女の名前"), m_form);
    nameLabel->setGeometry(soundLeft, nameTop, soundFieldLeft - soundLeft - 4, 22);
    m_name = new QLineEdit(m_form);
    m_name->setGeometry(soundFieldLeft, nameTop, 90, 22);
    m_name->setMaxLength(nameLength);
    nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(nameLabel->text());
}

TimedEntryGroup *ServiceSettingsDialog::group(TimedTable table) const
{
    return m_groups[static_cast<size_t>(table)];
}

// The flag is set before the switch, so that the animation and the receivers of notesOnTopChanged
// find the new value in the settings. Nothing is written to the file here; reload takes the change
// back unless accept has saved it.
void ServiceSettingsDialog::flagClicked(ServiceFlag flag, bool on)
{
    m_context.service.setFlag(flag, on);
    switch (flag) {
    case ServiceFlag::CoffeeTimes:
        group(TimedTable::Coffee)->setEnabled(on);
        break;
    case ServiceFlag::WeeklyCalls:
        group(TimedTable::Weekly)->setEnabled(on);
        break;
    case ServiceFlag::Doze:
        m_context.animation.applyDozeSetting();
        break;
    case ServiceFlag::NotesOnTop:
        emit notesOnTopChanged();
        break;
    default:
        break;
    }
}

// Copies the settings into the controls, replacing whatever was typed. The coffee and weekly
// groups are enabled from their flags here because setting the boxes does not run flagClicked,
// which does it for a user's click.
void ServiceSettingsDialog::fill()
{
    const ServiceSettings &service = m_context.service;
    for (size_t i = 0; i < serviceFlagCount; ++i)
        m_flagBoxes[i]->setChecked(service.flag(static_cast<ServiceFlag>(i)));
    for (size_t i = 0; i < soundCount; ++i)
        m_soundFields[i]->setText(std::invoke(soundPaths[i].get, service));
    m_name->setText(service.characterName());
    for (TimedEntryGroup *group : m_groups)
        group->fill(ListSeparators::FullWidth);
    group(TimedTable::Coffee)->setEnabled(service.coffeeTimes());
    group(TimedTable::Weekly)->setEnabled(service.weeklyCalls());
}

// Shows the dialog centred on the screen under the mouse pointer, or brings it to the front where
// it stands if it is already open. The size is worked out anew at each opening, so a dialog shrunk
// for a small screen gets its full size back on a larger one.
void ServiceSettingsDialog::showServiceSettingsDialog()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // The window manager's frame is known once the dialog has been shown; before that, the original's.
    const QSize frame = isWindow() && testAttribute(Qt::WA_WState_Created) && frameGeometry().size() != size()
        ? frameGeometry().size() - size()
        : outerSize - clientSize;
    // screenAt gives null when the pointer lies on no screen; the primary screen then stands in.
    const QScreen *atHand = QGuiApplication::screenAt(QCursor::pos());
    const QRect screen = (atHand ? atHand : QGuiApplication::primaryScreen())->availableGeometry();
    // The frame is taken off first, so that the whole window fits: on an area 640 wide with a
    // frame 6 wide the dialog gets at most 634.
    resize(clientSize.boundedTo(screen.size() - frame));
    const QSize outer = size() + frame;
    // Half the outer size is subtracted from the screen's centre to find the top left corner, so
    // the window is centred with its frame.
    move(WindowPlacement::nearestVisible(screen.center() - QPoint(outer.width() / 2, outer.height() / 2), outer));
    show();
}

// Takes over the fields and saves before calling reload; in the other order the reload would
// overwrite the new values with those of the file. The flags clicked earlier are already in the
// settings and are saved along with the rest.
void ServiceSettingsDialog::accept()
{
    ServiceSettings &service = m_context.service;
    for (size_t i = 0; i < soundCount; ++i) {
        const QString typed = m_soundFields[i]->text();
        const auto &sound = soundPaths[i];
        // An emptied field means the standard file, so an empty path is not stored as typed.
        std::invoke(sound.set, service, typed.isEmpty() ? std::invoke(sound.defaultPath, service) : typed);
    }
    service.setCharacterName(m_name->text());
    service.saveServiceSettings(m_context.settings);
    hide();
    reload();
}

// Undoes the clicks made since the last save by reading the file again. hide() sends no close
// event, so reload runs once.
void ServiceSettingsDialog::cancel()
{
    hide();
    reload();
}

void ServiceSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape counts only without modifiers; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ServiceSettingsDialog::closeEvent(QCloseEvent *event)
{
    // The window's close button is Cancel.
    event->accept();
    reload();
}

// Brings the settings and the controls back to what the file holds. After accept this reads what
// was just saved; after a cancel it drops the changes.
void ServiceSettingsDialog::reload()
{
    ServiceSettings &service = m_context.service;
    // Remembered before loading, as the load overwrites them and the comparison below needs the
    // values that were in effect.
    const bool doze = service.doze();
    const bool notesOnTop = service.notesOnTop();
    service.loadServiceSettings(m_context.settings);
    fill();
    // Switches that acted at once follow the settings back when their change was not kept.
    if (service.doze() != doze)
        m_context.animation.applyDozeSetting();
    if (service.notesOnTop() != notesOnTop)
        emit notesOnTopChanged();
    // Sent last, when the settings and the controls already agree with the file.
    emit reloaded();
}
