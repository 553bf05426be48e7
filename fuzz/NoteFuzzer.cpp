// Loads arbitrary bytes as a sticky note's text file, saves the text that was loaded and loads it again: the text
// comes back as it was, a character a text stores in the code of a look-alike as that look-alike when the file is
// CP932.
#include "FuzzSupport.h"
#include "core/settings/SettingsFile.h"
#include "notes/NoteStore.h"
#include "platform/ports/AtomicFileSaver.h"

#include <QRect>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int slot = 1;
constexpr QRect screenTwips { 0, 0, 1280 * 15, 1024 * 15 };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder program;
    static AtomicFileSaver saver;
    static SettingsFile settings(program.filePath(QStringLiteral("TAVISUP.INI")), saver, NewFileMode::Private);
    static const NoteStore store(settings, saver, program.programDirectory());
    fillFile(store.textFilePath(slot), QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));

    const QString loaded = store.readSlot(slot, screenTwips).text;
    FUZZ_CHECK(store.writeText(slot, loaded).ok());
    FUZZ_CHECK(store.readSlot(slot, screenTwips).text == withLookAlikes(loaded));
    return 0;
}
