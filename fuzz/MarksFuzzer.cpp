// Loads a month's calendar marks from arbitrary bytes of the marks file, saves them and loads them again; then
// sets one day's mark, saves and loads once more. The first two bytes of the input pick the day and the codes of
// that mark, the rest is the file. Every other day keeps its mark through both saves, the set day shows what the
// same codes show on a month without marks, and setting a day changes no character of the value but its two (and
// the filling up of a value too short for it).
#include "FuzzSupport.h"
#include "platform/ports/AtomicFileSaver.h"
#include "schedule/MonthMarks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int year = 1996;
constexpr int month = 3;
constexpr int daysInMonth = 31;

bool sameMark(const DayMark &a, const DayMark &b)
{
    return a.shown == b.shown && (!a.shown || (a.colour == b.colour && a.symbol == b.symbol));
}

void checkSameMarks(const MonthMarks &before, const MonthMarks &after, int changedDay)
{
    for (int day = 1; day <= daysInMonth; ++day) {
        if (day != changedDay)
            FUZZ_CHECK(sameMark(before.mark(day), after.mark(day)));
    }
}

// A value too short for the day is first filled up with days without marks, from its last whole day on.
void checkOnlyTheDayChanged(const QString &before, const QString &after, int day)
{
    const qsizetype at = 2 * (day - 1);
    const bool filledUp = before.size() < at + 2;
    const qsizetype kept = filledUp ? before.size() - before.size() % 2 : before.size();
    FUZZ_CHECK(after.size() == (filledUp ? std::max<qsizetype>(MonthMarks::valueLength, at + 2) : before.size()));
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (i != at && i != at + 1)
            FUZZ_CHECK(after[i] == (i < kept ? before[i] : u'0'));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static const ScratchFolder program;
    static AtomicFileSaver saver;
    static const MarkStore store(program.programDirectory(), saver);
    static const QString path = program.filePath(QStringLiteral("DAY_MARK.DAT"));
    const int day = 1 + data[0] % daysInMonth;
    const int colourCode = data[1] & 3;
    const int symbolCode = (data[1] >> 2) & 3;
    fillFile(path, QByteArray(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2)));

    const MonthMarks loaded = store.loadMarks(year, month);
    FUZZ_CHECK(!loaded.mark(0).shown);
    store.saveMarks(year, month, loaded);
    const MonthMarks reloaded = store.loadMarks(year, month);
    checkSameMarks(loaded, reloaded, 0);

    MonthMarks edited = reloaded;
    edited.setMark(day, colourCode, symbolCode);
    checkOnlyTheDayChanged(reloaded.value(), edited.value(), day);
    store.saveMarks(year, month, edited);
    const MonthMarks stored = store.loadMarks(year, month);
    checkSameMarks(loaded, stored, day);
    MonthMarks blank;
    blank.setMark(day, colourCode, symbolCode);
    FUZZ_CHECK(sameMark(stored.mark(day), blank.mark(day)));
    return 0;
}
