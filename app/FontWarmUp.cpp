#include "FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

// The font database is safe to use from any thread; asking for the families fills it.
FontWarmUp::FontWarmUp()
    : m_worker([] { QFontDatabase::families(); })
{
}
