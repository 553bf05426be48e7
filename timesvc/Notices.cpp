/*
 * Opens the pop-up notices and keeps one slot and one mute flag for each kind, both indexed by the
 * value of NoticeKind. A call notice takes its text from the table row that the shared call index
 * points to, so that index must be set before show; closing a notice puts it back to 0. The mute
 * flags are lent to the windows by reference and pass between memory and the settings file through
 * the load and save methods.
 */
#include "Notices.h"

#include "NoticeLook.h"
#include "NoticeWindow.h"
#include "core/AppContext.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowPlacement.h"
#include "platform/ports/Platform.h"

namespace {

constexpr QStringView muteSection = u"TMER_POS";

} // namespace

Notices::Notices(AppContext &context, int &currentCallIndex, const QWidget &herWindow)
    : m_context(context)
    , m_currentCallIndex(currentCallIndex)
    , m_herWindow(herWindow)
{
}

Notices::~Notices()
{
    // The windows refer to the mute flags held here.
    for (const QPointer<NoticeWindow> &window : m_windows)
        delete window.data();
}

void Notices::show(NoticeKind kind)
{
    showMessage(kind, messageOf(kind));
}

void Notices::showMessage(NoticeKind kind, const QString &message)
{
    // The slot is a QPointer that becomes null once its window is deleted, which lets the same
    // kind open again.
    if (m_windows[index(kind)])
        return;
    const AutoClose autoClose = m_context.service.noticesCloseThemselves() ? AutoClose::After59Seconds : AutoClose::Off;
    Platform &platform = m_context.platform;
    const NoticeLook &look = noticeLook(kind);
    auto *window = new NoticeWindow(look, message, m_muted[index(kind)], autoClose,
                                    { *platform.random, *platform.sound, *platform.clock }, m_context.programDirectory);
    window->move(WindowPlacement::placedOn(Twips::toPixels(look.placeTwips),
                                           WindowPlacement::outerSize(window->size(), window->frameGeometry().size()),
                                           WindowPlacement::herScreenArea(m_herWindow)));
    // 0 means that no call is current; messageOf turns it into an invalid row.
    connect(window, &NoticeWindow::closed, this, [this] { m_currentCallIndex = 0; });
    m_windows[index(kind)] = window;
    window->show();
}

void Notices::closeAll()
{
    for (const QPointer<NoticeWindow> &window : m_windows) {
        if (window)
            window->close();
    }
}

NoticeWindow *Notices::window(NoticeKind kind) const
{
    return m_windows[index(kind)];
}

// The call index counts from 1: index 3 reads row 2, while 0 gives row -1 and so an empty message.
// The alarm and the break ignore the index and use their fixed text.
QString Notices::messageOf(NoticeKind kind) const
{
    const int row = m_currentCallIndex - 1;
    const bool validRow = row >= 0 && row < timedTableRows;
    switch (kind) {
    case NoticeKind::WeeklyCall:
        return validRow ? m_context.service.weekly()[row].message : QString();
    case NoticeKind::AnnualCall:
        return validRow ? m_context.service.annual()[row].message : QString();
    case NoticeKind::Alarm:
    case NoticeKind::Break:
        break;
    }
    return noticeLook(kind).fixedMessage.toString();
}

void Notices::loadMuteFlags()
{
    for (size_t i = 0; i < m_muted.size(); ++i) {
        const QStringView key = noticeLook(static_cast<NoticeKind>(i)).muteKey;
        // A missing key reads as 0, sound on; any other number mutes, and is saved again as 1.
        m_muted[i] = m_context.settings.readSettingInt(muteSection, key, 0) != 0;
    }
}

void Notices::saveMuteFlags() const
{
    for (size_t i = 0; i < m_muted.size(); ++i) {
        const QStringView key = noticeLook(static_cast<NoticeKind>(i)).muteKey;
        m_context.settings.writeSetting(muteSection, key, m_muted[i] ? 1 : 0);
    }
}
