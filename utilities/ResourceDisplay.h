#pragma once

#include "ResourceWatch.h"

#include <QObject>
#include <QPoint>

#include <array>

class ReleaseLabel;
class UtilityHost;
struct AppContext;

// The free-resource display: on each idle tick it reads the system, GDI and USER values, warns by voice when the
// system value falls to the warning level, and shows the three labels over her picture while the values are low
// or the management panel is open. A click on a label makes her read its value aloud.
class ResourceDisplay : public QObject {
    Q_OBJECT
public:
    static constexpr int labelLeft = 0;
    static constexpr std::array<int, 3> labelTops { 50, 66, 82 };

    ResourceDisplay(AppContext &context, UtilityHost &host);

    void setWarningLevel(int percent) { m_watch.setWarningLevel(percent); }
    // From now on every idle tick reads the resources.
    void start();
    void tick();

    // System, GDI and USER, top to bottom.
    ReleaseLabel *label(int index) const { return m_labels[static_cast<size_t>(index)]; }
    static QPoint labelPlace(int index) { return { labelLeft, labelTops[static_cast<size_t>(index)] }; }

private:
    void showLabels(bool shown);
    void paintBlue();
    void speak(int index);

    AppContext &m_context;
    UtilityHost &m_host;
    ResourceWatch m_watch;
    std::array<ReleaseLabel *, 3> m_labels {};
    // The values the captions show, so that an unchanged value costs no new caption.
    std::array<int, 3> m_captioned { -1, -1, -1 };
    bool m_started = false;
};
