/*
 * Latches the warning: at level 20, readings 20, 15, 21, 19 warn on 20 and 19.
 */
#include "ResourceWatch.h"

ResourceWatch::Warning ResourceWatch::update(int systemFree)
{
    m_low = systemFree <= m_warningLevel;
    if (!m_low) {
        m_warned = false;
        return Warning::None;
    }
    if (m_warned)
        return Warning::None;
    m_warned = true;
    return Warning::Give;
}
