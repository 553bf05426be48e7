#pragma once

#include "core/PanelState.h"

class QWidget;

enum class ActionIcon { Burn, Keep, Peek, Extract };
enum class BurnPicture { Burn, Burning };

// What the desktop utilities need of the main window. MainWindowUtilityHost.h implements it over the main window.
class UtilityHost {
public:
    virtual ~UtilityHost() = default;

    // The main window: parent of the utilities' controls and of their message boxes.
    virtual QWidget &window() = 0;
    virtual void setPanelIndex(PanelState state) = 0;
    virtual bool anyPanelShowing() const = 0;
    virtual bool storagePanelShowing() const = 0;
    virtual bool resourceDisplayOn() const = 0;
    virtual int widthTwips() const = 0;
    virtual void setWidthTwips(int width) = 0;
    virtual void restoreNarrowWidth() = 0;
    virtual void applyComposerShift() = 0;
    virtual void restoreComposerShift() = 0;
    // The icons of the drop's action row; they are shown and hidden by moving them.
    virtual QWidget &actionIcon(ActionIcon icon) = 0;
    virtual void setBurnPicture(BurnPicture picture) = 0;
    virtual void hideStoragePanel() = 0;
    // Saves and closes the notes and tool windows before the computer is shut down or restarted.
    virtual void closeAll() = 0;
};
