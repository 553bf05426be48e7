/*
 * Adapts the main window to the interface the desktop utilities work through, and places their
 * controls in that window. Traffic runs both ways: install() sends the icons' clicks to
 * DesktopUtilities, and the utilities act on the window through the overrides, which pass each
 * request on. No panel state or width is kept here, so a query gives the window's state at that
 * moment. install() should run once, because a second run would connect the clicks again.
 */
#pragma once

#include "app/MainWindow.h"
#include "platform/forms/PictureButton.h"
#include "platform/ports/BitmapFile.h"
#include "resources/ResourceNames.h"
#include "utilities/CdPanel.h"
#include "utilities/DesktopUtilities.h"
#include "platform/forms/ReleaseLabel.h"
#include "utilities/StoragePanel.h"
#include "utilities/UtilityHost.h"

#include <QPixmap>

// The main window as the desktop utilities' host, and the wiring of their controls and icons into it. Kept in
// this header so the utilities' library does not depend on the main window's.
class MainWindowUtilityHost final : public UtilityHost {
public:
    // The window is held by reference and must outlive this object. The directory must end in "/",
    // because setBurnPicture() joins a file name straight onto it: "/opt/her/" and "a.bmp" give
    // "/opt/her/a.bmp".
    MainWindowUtilityHost(MainWindow &window, QString programDirectory)
        : m_window(window)
        , m_programDirectory(std::move(programDirectory))
    {
    }

    // Puts the utilities' controls on their panels and connects the icons of the CD, storage, management and
    // drop rows to them.
    void install(DesktopUtilities &utilities)
    {
        m_window.addPanelElement(Panel::Cd, utilities.cdControl(), CdPanel::controlPlace);
        m_window.addPanelElement(Panel::Cd, utilities.cdToggle(), CdPanel::togglePlace);
        m_window.addPanelElement(Panel::Storage, utilities.destinationFrame(), StoragePanel::framePlace);
        m_window.addPanelElement(Panel::Storage, utilities.destinationLabel(), StoragePanel::labelPlace);
        m_window.addPanelElement(Panel::Management, utilities.exitTimeLabel(), DesktopUtilities::exitTimeLabelPlace);
        m_window.addPanelElement(Panel::Management, utilities.markerLabel(), DesktopUtilities::markerLabelPlace);
        for (int i = 0; i < 3; ++i)
            m_window.addPanelElement(Panel::Management, utilities.resourceLabel(i),
                                     DesktopUtilities::resourceLabelPlace(i));

        // The utilities are the receiver of the connections below, so Qt drops them when that
        // object is destroyed and a late click cannot reach it.
        DesktopUtilities *u = &utilities;
        // After the main window's own handler: the panel it opened replaces a waiting drop's action row.
        QObject::connect(m_window.icon(MainIcon::PanelButton), &PictureButton::clicked, u,
                         &DesktopUtilities::cancelDrop);
        QObject::connect(m_window.icon(MainIcon::Burn), &PictureButton::clicked, u, &DesktopUtilities::burnClicked);
        QObject::connect(m_window.icon(MainIcon::Keep), &PictureButton::clicked, u, &DesktopUtilities::keepClicked);
        QObject::connect(m_window.icon(MainIcon::Peek), &PictureButton::clicked, u, &DesktopUtilities::peekClicked);
        QObject::connect(m_window.icon(MainIcon::Extract), &PictureButton::clicked, u,
                         &DesktopUtilities::extractClicked);
        QObject::connect(m_window.icon(MainIcon::Exit), &PictureButton::clicked, u, &DesktopUtilities::exitClicked);
        QObject::connect(m_window.icon(MainIcon::Exit), &PictureButton::rightClicked, u,
                         &DesktopUtilities::exitOtherButtonClicked);
        QObject::connect(m_window.icon(MainIcon::Restart), &PictureButton::clicked, u,
                         &DesktopUtilities::restartClicked);
        // Both mouse buttons lead to the same slot here, unlike the exit icon, whose right click
        // has a slot of its own.
        QObject::connect(m_window.icon(MainIcon::Restart), &PictureButton::rightClicked, u,
                         &DesktopUtilities::restartClicked);
    }

    QWidget &window() override { return m_window; }
    void setPanelIndex(PanelState state) override { m_window.setPanelIndex(state); }
    bool anyPanelShowing() const override
    {
        // Stops at the first of these panels that is showing; false means that none of the five
        // is.
        for (Panel panel : { Panel::Accessories, Panel::Launcher, Panel::Cd, Panel::Storage, Panel::Management }) {
            if (m_window.panelShowing(panel))
                return true;
        }
        return false;
    }
    bool storagePanelShowing() const override { return m_window.panelShowing(Panel::Storage); }
    bool resourceDisplayOn() const override { return m_window.resourceDisplayOn(); }
    int widthTwips() const override { return m_window.widthTwips(); }
    void setWidthTwips(int width) override { m_window.setWidthTwips(width); }
    void restoreNarrowWidth() override { m_window.restoreNarrowWidth(); }
    void applyComposerShift() override { m_window.applyComposerShift(); }
    void restoreComposerShift() override { m_window.restoreComposerShift(); }
    // The window must already have its icons when this is called, since a reference cannot stand
    // for a missing one.
    QWidget &actionIcon(ActionIcon icon) override { return *m_window.icon(mainIcon(icon)); }
    void setBurnPicture(BurnPicture picture) override
    {
        const auto &file = picture == BurnPicture::Burning ? ResourceNames::burningIcon : ResourceNames::burnIcon;
        // The bitmap is loaded anew on each call at the window's present pixel ratio, so it suits
        // the screen she is on at that time.
        m_window.icon(MainIcon::Burn)
            ->setPicture(loadBitmap(m_programDirectory + file.name(), m_window.devicePixelRatioF()));
    }
    void hideStoragePanel() override { m_window.hidePanel(Panel::Storage); }
    void closeAll() override { m_window.closeAll(); }

private:
    static MainIcon mainIcon(ActionIcon icon)
    {
        // There is no default case, so a compiler can warn when ActionIcon gains a value that is
        // not handled here.
        switch (icon) {
        case ActionIcon::Burn:
            return MainIcon::Burn;
        case ActionIcon::Keep:
            return MainIcon::Keep;
        case ActionIcon::Peek:
            return MainIcon::Peek;
        case ActionIcon::Extract:
            // Extract leaves the switch for the return below it, which also gives the function a
            // result on every path.
            break;
        }
        return MainIcon::Extract;
    }

    MainWindow &m_window;
    QString m_programDirectory;
};
