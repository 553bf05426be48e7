#include "DesktopUtilities.h"

#include "CdControl.h"
#include "CdPanel.h"
#include "FileDrop.h"
#include "FileList.h"
#include "platform/forms/ReleaseLabel.h"
#include "ResourceDisplay.h"
#include "StoragePanel.h"
#include "TimedExit.h"
#include "UtilityHost.h"
#include "platform/forms/ControlDescription.h"
#include "platform/forms/TextHalo.h"

#include <QFrame>
#include <QPushButton>

namespace {

constexpr QSize exitLabelSize { 32, 12 };

// Works on a copy, so the label changes only when the result is set. Ten pixels fit the label
// height of 12.
QFont smallFont(QFont font)
{
    font.setPixelSize(10);
    return font;
}

} // namespace

// Members are built in the header's order; the file list must come before the drop and storage
// helpers, which are given it.
DesktopUtilities::DesktopUtilities(AppContext &context, UtilityHost &host)
    : m_host(host)
    , m_fileList(new FileList(&host.window()))
    , m_exitTimeLabel(new QLabel(&host.window()))
    , m_markerLabel(new ReleaseLabel(&host.window()))
    , m_drop(std::make_unique<FileDrop>(context, host, *m_fileList))
    , m_storage(std::make_unique<StoragePanel>(context, host, *m_fileList))
    , m_timedExit(std::make_unique<TimedExit>(context, host))
    , m_resources(std::make_unique<ResourceDisplay>(context, host))
    , m_cd(std::make_unique<CdPanel>(context, host.window()))
{
    // The cast gives both list elements one type, which the loop needs. Each label gets its own
    // halo because a graphics effect serves one widget at a time.
    for (QLabel *label : { m_exitTimeLabel, static_cast<QLabel *>(m_markerLabel) }) {
        label->resize(exitLabelSize);
        label->setFont(smallFont(label->font()));
        label->setGraphicsEffect(new TextHalo(label));
    }
    m_exitTimeLabel->setAccessibleName(QStringLiteral("終了時刻"));
    m_exitTimeLabel->setToolTip(QStringLiteral("終了時刻"));
    describeControl(m_markerLabel, QStringLiteral("Windows の終了パスワード"));
    // Connected before the forwarded signal: slots run in connection order, so listeners to
    // timedExitChanged find the labels already updated.
    connect(m_timedExit.get(), &TimedExit::labelsChanged, this, &DesktopUtilities::refreshExitLabels);
    connect(m_timedExit.get(), &TimedExit::labelsChanged, this, &DesktopUtilities::timedExitChanged);
    connect(m_markerLabel, &ReleaseLabel::released, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            m_timedExit->passwordDialog();
    });
}

// Defined here, where the helper classes are complete; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
DesktopUtilities::~DesktopUtilities() = default;

void DesktopUtilities::loadState()
{
    m_storage->loadState();
    m_timedExit->loadState();
}

void DesktopUtilities::saveState() const
{
    m_storage->saveState();
    m_timedExit->saveState();
}

void DesktopUtilities::prepareArchiver()
{
    m_drop->prepareArchiver();
}

void DesktopUtilities::setResourceWarningLevel(int percent)
{
    m_resources->setWarningLevel(percent);
}

void DesktopUtilities::startResourceTimer()
{
    m_resources->start();
}

void DesktopUtilities::activated()
{
    m_cd->activated();
}

void DesktopUtilities::fillStorageList()
{
    m_storage->fillStorageList();
}

bool DesktopUtilities::dropWelcome()
{
    return m_drop->dropWelcome();
}

void DesktopUtilities::filesDropped(const QStringList &paths)
{
    m_drop->filesDropped(paths);
}

bool DesktopUtilities::timedExitTick()
{
    // The tick runs first, so the answer describes the state after it.
    m_timedExit->tick();
    return m_timedExit->markerMoves();
}

void DesktopUtilities::cancelDrop()
{
    m_drop->cancelDrop();
}

void DesktopUtilities::burnClicked()
{
    // One burn click has two possible targets: the storage panel while it is showing, the drop
    // otherwise.
    if (m_host.storagePanelShowing())
        m_storage->burn();
    else
        m_drop->burn();
}

void DesktopUtilities::keepClicked()
{
    m_drop->keep();
}

void DesktopUtilities::peekClicked()
{
    m_drop->peek();
}

void DesktopUtilities::extractClicked()
{
    m_drop->extract();
}

void DesktopUtilities::exitClicked()
{
    m_timedExit->shutDown();
}

void DesktopUtilities::exitOtherButtonClicked()
{
    m_timedExit->setExitTime();
}

void DesktopUtilities::restartClicked()
{
    m_timedExit->restart();
}

QWidget *DesktopUtilities::cdControl() const
{
    return m_cd->control();
}

QWidget *DesktopUtilities::cdToggle() const
{
    return m_cd->toggle();
}

QWidget *DesktopUtilities::destinationFrame() const
{
    return m_storage->destinationFrame();
}

QWidget *DesktopUtilities::destinationLabel() const
{
    return m_storage->destinationLabel();
}

QWidget *DesktopUtilities::resourceLabel(int index) const
{
    return m_resources->label(index);
}

QPoint DesktopUtilities::resourceLabelPlace(int index)
{
    return ResourceDisplay::labelPlace(index);
}

void DesktopUtilities::refreshExitLabels()
{
    m_exitTimeLabel->setText(m_timedExit->exitTimeText());
    m_exitTimeLabel->setAccessibleName((QStringLiteral("終了時刻 ") + m_exitTimeLabel->text()).trimmed());
    m_markerLabel->setText(m_timedExit->markerText());
}
