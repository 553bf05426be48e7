// Loads arbitrary bytes as a day file of the schedule, saves what was loaded and loads it again. An empty file is
// deleted when it is loaded and a day without text when it is saved; any other day comes back with its codes and
// its text, a character a text stores in the code of a look-alike as that look-alike when the file is CP932. Whatever
// codes a file holds, the style buttons step from them through every size and colour and back.
#include "FuzzSupport.h"
#include "platform/ports/AtomicFileSaver.h"
#include "schedule/DayFile.h"
#include "schedule/DayStore.h"
#include "schedule/StyleCodes.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

constexpr int year = 2024;
constexpr int month = 4;
constexpr int day = 1;

// Each step shows something else, and the `length`-th step is back at what was shown first.
template<typename Shown> void checkCycle(int code, int (*next)(int), Shown (*shown)(int), int length)
{
    const Shown first = shown(code);
    for (int step = 1; step <= length; ++step) {
        const int stepped = next(code);
        FUZZ_CHECK(shown(stepped) != shown(code));
        code = stepped;
        FUZZ_CHECK((shown(code) == first) == (step == length));
    }
}

void checkStyleCycles(const StyleCodes &codes)
{
    checkCycle(codes.font, StyleTable::nextFontCode, StyleTable::fontPointSize, 5);
    checkCycle(codes.fore, StyleTable::nextForeCode, StyleTable::textColour, 7);
    checkCycle(codes.back, StyleTable::nextBackCode, StyleTable::backgroundColour, 7);
}

// The day's file, in a day folder that exists.
QString dayFileIn(const ScratchFolder &program, const DayStore &store)
{
    FUZZ_CHECK(QDir(program.path()).mkdir(QStringLiteral("DAY")));
    const QString path = program.filePath(QStringLiteral("DAY/20240401.DAY"));
    FUZZ_CHECK(store.dayPath(year, month, day) == path);
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFolder program;
    static AtomicFileSaver saver;
    static const DayStore store(program.programDirectory(), saver);
    static const QString path = dayFileIn(program, store);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    fillFile(path, bytes);

    FUZZ_CHECK(store.hasText(year, month, day) == !bytes.isEmpty());
    const DayText loaded = store.loadDay(year, month, day);
    if (bytes.isEmpty()) {
        FUZZ_CHECK(loaded == DayText {});
        FUZZ_CHECK(!QFile::exists(path));
        return 0;
    }
    checkStyleCycles(loaded.codes);

    store.saveDay(year, month, day, loaded);
    const DayText reloaded = store.loadDay(year, month, day);
    if (loaded.text.isEmpty()) {
        FUZZ_CHECK(!QFile::exists(path));
        FUZZ_CHECK(reloaded == DayText {});
        return 0;
    }
    FUZZ_CHECK(reloaded.codes == loaded.codes);
    FUZZ_CHECK(reloaded.text == withLookAlikes(loaded.text));
    return 0;
}
