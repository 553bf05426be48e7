// Loads the service settings from arbitrary file bytes, saves them and loads them again: loading never crashes,
// and what was loaded survives the save unchanged.
#include "FuzzSupport.h"
#include "core/settings/ServiceSettings.h"
#include "core/settings/SettingsFile.h"
#include "platform/ports/AtomicFileSaver.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace {

const QString programDirectory = QStringLiteral("/opt/tavisu/");

// A text saved and loaded again reads back as the writer promises. A byte the reader could not decode counts one
// byte of a key's capacity in a CP932 file and two once the file is UTF-8, so such a text may come back shorter.
bool sameText(const QString &saved, const QString &loaded)
{
    return readsBackAs(loaded, saved)
        || (saved.contains(QChar::ReplacementCharacter) && withLineBreaksAsSpaces(saved).startsWith(loaded));
}

// A path comes back exactly, line breaks aside, or it would name another file.
bool samePath(const QString &saved, const QString &loaded)
{
    return loaded == withLineBreaksAsSpaces(saved)
        || (saved.contains(QChar::ReplacementCharacter) && withLineBreaksAsSpaces(saved).startsWith(loaded));
}

template<typename Entry, size_t Rows>
bool sameRows(const std::array<Entry, Rows> &saved, const std::array<Entry, Rows> &loaded,
              std::initializer_list<QString Entry::*> fields)
{
    for (size_t row = 0; row < Rows; ++row) {
        for (QString Entry::*field : fields) {
            if (!sameText(saved[row].*field, loaded[row].*field))
                return false;
        }
    }
    return true;
}

void checkSame(const ServiceSettings &saved, const ServiceSettings &loaded)
{
    for (size_t i = 0; i < serviceFlagCount; ++i)
        FUZZ_CHECK(saved.flag(static_cast<ServiceFlag>(i)) == loaded.flag(static_cast<ServiceFlag>(i)));
    FUZZ_CHECK(samePath(saved.alarmSound(), loaded.alarmSound()));
    FUZZ_CHECK(samePath(saved.coffeeSound(), loaded.coffeeSound()));
    FUZZ_CHECK(samePath(saved.weeklySound(), loaded.weeklySound()));
    FUZZ_CHECK(samePath(saved.annualSound(), loaded.annualSound()));
    FUZZ_CHECK(sameText(saved.characterName(), loaded.characterName()));
    FUZZ_CHECK(sameRows(saved.coffee(), loaded.coffee(), { &CoffeeEntry::on, &CoffeeEntry::time }));
    FUZZ_CHECK(sameRows(saved.weekly(), loaded.weekly(),
                        { &WeeklyEntry::on, &WeeklyEntry::time, &WeeklyEntry::message, &WeeklyEntry::day }));
    FUZZ_CHECK(sameRows(saved.annual(), loaded.annual(),
                        { &AnnualEntry::on, &AnnualEntry::date, &AnnualEntry::time, &AnnualEntry::message }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ScratchFile scratch(QStringLiteral("TAVISUP.INI"));
    scratch.fill(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    AtomicFileSaver saver;
    SettingsFile file(scratch.path(), saver, NewFileMode::Private);

    ServiceSettings first(programDirectory);
    first.loadServiceSettings(file);
    first.saveServiceSettings(file);
    // Read back from the disk, not from the document in memory.
    ServiceSettings second(programDirectory);
    second.loadServiceSettings(SettingsFile(scratch.path(), saver, NewFileMode::Private));
    checkSame(first, second);
    return 0;
}
