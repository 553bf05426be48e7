#pragma once

// How far the main window steps aside when a wide panel opens near the right edge of the screen, and back when
// it closes. Lefts are in twips; the caller applies them only while "file display position" is set.
class WindowShifts {
public:
    static constexpr int threshold = 4900;
    static constexpr int storageShift = 1555;
    static constexpr int composerShiftWidth = 4900;

    // Each returns the window's new left edge.
    int openStorage(int left);
    int closeStorage(int left);
    int openComposer(int left);
    int closeComposer(int left);

    int storageOrigin() const { return m_storageOrigin; }
    int composerShift() const { return m_composerShift; }
    int composerOrigin() const { return m_composerOrigin; }

private:
    int m_storageOrigin = 0;
    int m_composerShift = 0;
    int m_composerOrigin = 0;
};
