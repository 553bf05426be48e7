#pragma once

// Free system resources against the warning level: low at or below it, and one warning for each low period.
class ResourceWatch {
public:
    void setWarningLevel(int percent) { m_warningLevel = percent; }
    int warningLevel() const { return m_warningLevel; }

    enum class Warning { None, Give };
    // Takes the latest free system resources; says whether to warn now.
    Warning update(int systemFree);
    bool low() const { return m_low; }

private:
    int m_warningLevel = 20;
    bool m_low = false;
    bool m_warned = false;
};
