#include "platform/forms/SystemFont.h"

#include <QApplication>

// Every test's windows draw their texts in the font the program sets at start, so that their layouts are tested
// as they are shown.
namespace {

void useProgramFont()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        useSystemFont();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useProgramFont)
