/*
 * Keeps the service options in memory and moves them to and from the settings file as a whole.
 * Small constant tables tie each flag and each table column to its key and default, and the load
 * and save loops walk the same tables, so both directions agree on the keys. The constructor sets
 * defaults without touching a file; loading then replaces every value, and saving writes them all
 * in one batch. The setters change only memory until saveServiceSettings() runs.
 */
#include "ServiceSettings.h"

#include "core/settings/SettingsFile.h"
#include "resources/VoiceNames.h"

#include <charconv>
#include <iterator>

namespace {

// One entry per ServiceFlag, in the same order.
constexpr IntSetting flagSettings[serviceFlagCount] = {
    { u"pach", u"TS1", 1 },      { u"pach", u"TS2", 1 },      { u"pach", u"TS3", 1 },      { u"pach", u"TS4", 1 },
    { u"pach", u"TS7", 1 },      { u"pach", u"TS8", 1 },      { u"pach", u"TS9", 1 },      { u"pach", u"TS10", 0 },
    { u"pach", u"TS12", 1 },     { u"pach", u"TS14", 1 },     { u"SETDATA", u"SET_1", 0 }, { u"SETDATA", u"SET_2", 1 },
    { u"SETDATA", u"SET_3", 1 }, { u"SETDATA", u"SET_4", 0 },
};

// The header gives m_characterName the same starting text; the two must change together, or the
// name before loading differs from the one an absent key yields.
constexpr StringSetting characterNameSetting { u"NAME_NAME", u"NAME", u"Tavisu" };
constexpr QStringView tableSection = u"pach";

// A field of a timed table: its number in the key, its member and its default text.
template<typename Entry> struct TableField {
    // Becomes part of the key, so renumbering a field cuts it off from values already stored.
    int field;
    QString Entry::*member;
    QStringView defaultValue;
};

const TableField<CoffeeEntry> coffeeFields[] = {
    { 1, &CoffeeEntry::on, u"0" },
    { 2, &CoffeeEntry::time, u"00:00" },
};
const TableField<WeeklyEntry> weeklyFields[] = {
    { 1, &WeeklyEntry::on, u"0" },
    { 2, &WeeklyEntry::time, u"00:00" },
    { 3, &WeeklyEntry::message, u"" },
    { 4, &WeeklyEntry::day, u"8" },
};
const TableField<AnnualEntry> annualFields[] = {
    { 1, &AnnualEntry::on, u"0" },
    { 2, &AnnualEntry::date, u"0000-00-00" },
    { 3, &AnnualEntry::time, u"00:00" },
    { 4, &AnnualEntry::message, u"" },
};

// The member pointer in each field lets one loop fill all three row types. Text is taken as it
// stands, with no check that a time or a date is well formed.
template<typename Entry, size_t FieldCount>
void loadTable(const SettingsFile &file, QStringView table, std::array<Entry, timedTableRows> &rows,
               const TableField<Entry> (&fields)[FieldCount])
{
    for (const auto &field : fields) {
        for (int entry = 1; entry <= timedTableRows; ++entry) {
            // Keys count rows from 1, the array from 0: entry 20 lands in rows[19].
            rows[entry - 1].*field.member = file.readSettingString(
                tableSection, timedTableKey(table, field.field, entry), field.defaultValue.toString());
        }
    }
}

// Field-major: every entry of field 1, then every entry of field 2, …
template<typename Entry, size_t FieldCount>
void saveTable(SettingsBatch &file, QStringView table, const std::array<Entry, timedTableRows> &rows,
               const TableField<Entry> (&fields)[FieldCount])
{
    for (const auto &field : fields) {
        for (int entry = 1; entry <= timedTableRows; ++entry)
            file.writeSetting(tableSection, timedTableKey(table, field.field, entry), rows[entry - 1].*field.member);
    }
}

} // namespace

// Made by hand: every start reads some two hundred of these keys.
QString timedTableKey(QStringView table, int field, int entry)
{
    // An int takes at most 11 characters with its sign, so 24 hold both numbers.
    char digits[24];
    char *end = std::to_chars(digits, std::end(digits), field).ptr;
    // No separator stands between the numbers, so keys stay distinct only while fields have one
    // digit: field 1 with entry 11 and field 11 with entry 1 would both give 111.
    end = std::to_chars(end, std::end(digits), entry).ptr;
    QString key;
    key.reserve(table.size() + (end - digits) + 2);
    key.append(table).append(u'(').append(QLatin1String(digits, end)).append(u')');
    return key;
}

// The default paths are built from m_programDirectory, which works because that member is
// declared, and so initialised, before the sounds.
ServiceSettings::ServiceSettings(QString programDirectory)
    : m_programDirectory(std::move(programDirectory))
    , m_alarmSound(defaultAlarmSound())
    , m_coffeeSound(defaultCoffeeSound())
    , m_weeklySound(defaultCallSound())
    , m_annualSound(defaultCallSound())
{
    for (size_t i = 0; i < serviceFlagCount; ++i)
        m_flags[i] = flagSettings[i].defaultValue != 0;
}

QString ServiceSettings::defaultAlarmSound() const
{
    return m_programDirectory + VoiceNames::t_n;
}

QString ServiceSettings::defaultCoffeeSound() const
{
    return m_programDirectory + VoiceNames::otutome;
}

QString ServiceSettings::defaultCallSound() const
{
    return m_programDirectory + VoiceNames::justtime;
}

void ServiceSettings::loadServiceSettings(const SettingsFile &file)
{
    // Any number but 0 counts as on; saving writes it back as 1.
    for (size_t i = 0; i < serviceFlagCount; ++i)
        m_flags[i] = file.read(flagSettings[i]) != 0;

    // Each sound has a section of its own, and its key bears the same name as the section. The
    // large capacity keeps long paths from being cut at the usual 50 bytes.
    const auto loadSound = [&](QStringView name, QString &member, const QString &defaultPath) {
        member = file.readSettingString(name, name, defaultPath, pathCapacity);
        // A key that is present but empty does not bring the default by itself, so it is put in
        // here.
        if (member.isEmpty())
            member = defaultPath;
    };
    loadSound(u"FILE_WAV1", m_alarmSound, defaultAlarmSound());
    loadSound(u"FILE_WAV2", m_coffeeSound, defaultCoffeeSound());
    loadSound(u"FILE_WAV3", m_weeklySound, defaultCallSound());
    loadSound(u"FILE_WAV4", m_annualSound, defaultCallSound());
    m_characterName = file.read(characterNameSetting);

    loadTable(file, u"TC1", m_coffee, coffeeFields);
    loadTable(file, u"TC2", m_weekly, weeklyFields);
    loadTable(file, u"TC3", m_annual, annualFields);
}

void ServiceSettings::saveServiceSettings(SettingsFile &settingsFile) const
{
    // Without the batch each write below would save the whole file, well over a hundred times.
    SettingsBatch file(settingsFile);
    for (size_t i = 0; i < serviceFlagCount; ++i)
        file.write(flagSettings[i], m_flags[i] ? 1 : 0);
    file.writePath(u"FILE_WAV1", u"FILE_WAV1", m_alarmSound);
    file.writePath(u"FILE_WAV2", u"FILE_WAV2", m_coffeeSound);
    file.writePath(u"FILE_WAV3", u"FILE_WAV3", m_weeklySound);
    file.writePath(u"FILE_WAV4", u"FILE_WAV4", m_annualSound);
    file.write(characterNameSetting, m_characterName);

    saveTable(file, u"TC1", m_coffee, coffeeFields);
    saveTable(file, u"TC2", m_weekly, weeklyFields);
    saveTable(file, u"TC3", m_annual, annualFields);
    // Ends the batch here; its destructor then finds it closed and does nothing. If a caller holds
    // an outer batch, the save waits for that one.
    file.commit();
}
