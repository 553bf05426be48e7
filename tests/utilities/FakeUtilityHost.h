#pragma once

#include "core/PanelIcons.h"
#include "utilities/FileDrop.h"
#include "utilities/UtilityHost.h"

#include <QStringList>
#include <QWidget>

#include <array>

// A stand-in for the main window as the utilities see it. It records what they ask of it (panel switches,
// widths, composer shifts, the burn icon's picture, closing everything) and answers its questions from what the
// test has set: whether a panel, the storage panel or the resource display is showing.
class FakeUtilityHost final : public UtilityHost {
public:
    // Out of sight below the window, where the hub keeps the action row's icons until a drop shows them.
    static constexpr int hiddenIconTop = 1000;

    FakeUtilityHost()
    {
        for (QWidget *&icon : m_icons) {
            icon = new QWidget(&m_window);
            icon->resize(32, 32);
            icon->move(0, hiddenIconTop);
        }
    }

    // The test's script.
    bool panelShowing = false;
    bool storageShowing = false;
    bool resourceDisplay = false;

    // What the utilities asked for, in order ("setPanelIndex 10", "restoreNarrowWidth", "setBurnPicture 1").
    QStringList calls;
    PanelState panelIndex = PanelState::Closed;
    int closeAllCalls = 0;

    bool iconShown(ActionIcon icon)
    {
        return actionIcon(icon).pos() == PanelIcons::actionRow[static_cast<size_t>(icon)].shownAt;
    }
    bool narrow() const { return m_widthTwips == FileDrop::plainWidth; }

    QWidget &window() override { return m_window; }
    void setPanelIndex(PanelState state) override
    {
        panelIndex = state;
        calls << QStringLiteral("setPanelIndex %1").arg(int(state));
    }
    bool anyPanelShowing() const override { return panelShowing; }
    bool storagePanelShowing() const override { return storageShowing; }
    bool resourceDisplayOn() const override { return resourceDisplay; }
    int widthTwips() const override { return m_widthTwips; }
    void setWidthTwips(int width) override
    {
        m_widthTwips = width;
        calls << QStringLiteral("setWidthTwips %1").arg(width);
    }
    void restoreNarrowWidth() override
    {
        m_widthTwips = FileDrop::plainWidth;
        calls << QStringLiteral("restoreNarrowWidth");
    }
    void applyComposerShift() override { calls << QStringLiteral("applyComposerShift"); }
    void restoreComposerShift() override { calls << QStringLiteral("restoreComposerShift"); }
    QWidget &actionIcon(ActionIcon icon) override { return *m_icons[static_cast<size_t>(icon)]; }
    void setBurnPicture(BurnPicture picture) override
    {
        calls << QStringLiteral("setBurnPicture %1").arg(int(picture));
    }
    void hideStoragePanel() override
    {
        storageShowing = false;
        calls << QStringLiteral("hideStoragePanel");
    }
    void closeAll() override
    {
        ++closeAllCalls;
        calls << QStringLiteral("closeAll");
    }

private:
    QWidget m_window;
    std::array<QWidget *, 4> m_icons {};
    int m_widthTwips = FileDrop::plainWidth;
};
