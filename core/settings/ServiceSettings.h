#pragma once

#include <QString>

#include <array>

class SettingsFile;

// One row of each timed table. All fields are kept as the text the settings file holds.
struct CoffeeEntry {
    QString on = QStringLiteral("0");
    QString time = QStringLiteral("00:00");
};

struct WeeklyEntry {
    QString on = QStringLiteral("0");
    QString time = QStringLiteral("00:00");
    QString message;
    QString day = QStringLiteral("8"); // "1" Monday … "7" Sunday, "8" every day
};

struct AnnualEntry {
    QString on = QStringLiteral("0");
    QString date = QStringLiteral("0000-00-00");
    QString time = QStringLiteral("00:00");
    QString message;
};

inline constexpr int timedTableRows = 20;

// The on/off switches, in the order the settings file is written.
enum class ServiceFlag {
    HourlyChime,
    CoffeeTimes,
    WeeklyCalls,
    VoiceOn,
    ClockShown,
    StartTopLeft,
    NoticesCloseThemselves,
    ResourceThreshold10,
    FileDisplayPosition,
    OwnSoundFiles,
    Doze,
    NotesOnTop,
    CalculatorRight,
    FrameCorrection,
};
inline constexpr size_t serviceFlagCount = 14;

// The program-wide options of the time services and a few other behaviours, with the three timed tables.
// One object lives for the whole run; windows read its members at the moment of use.
class ServiceSettings {
public:
    // Defaults as on a fresh settings file, with the sound paths inside programDirectory.
    explicit ServiceSettings(QString programDirectory);

    void loadServiceSettings(const SettingsFile &file);
    void saveServiceSettings(SettingsFile &file) const;

    bool hourlyChime() const { return flag(ServiceFlag::HourlyChime); }
    bool coffeeTimes() const { return flag(ServiceFlag::CoffeeTimes); }
    bool weeklyCalls() const { return flag(ServiceFlag::WeeklyCalls); }
    bool voiceOn() const { return flag(ServiceFlag::VoiceOn); }
    bool clockShown() const { return flag(ServiceFlag::ClockShown); }
    bool startTopLeft() const { return flag(ServiceFlag::StartTopLeft); }
    bool noticesCloseThemselves() const { return flag(ServiceFlag::NoticesCloseThemselves); }
    bool resourceThreshold10() const { return flag(ServiceFlag::ResourceThreshold10); }
    bool fileDisplayPosition() const { return flag(ServiceFlag::FileDisplayPosition); }
    bool ownSoundFiles() const { return flag(ServiceFlag::OwnSoundFiles); }
    bool doze() const { return flag(ServiceFlag::Doze); }
    bool notesOnTop() const { return flag(ServiceFlag::NotesOnTop); }
    bool calculatorRight() const { return flag(ServiceFlag::CalculatorRight); }
    bool frameCorrection() const { return flag(ServiceFlag::FrameCorrection); }
    const QString &alarmSound() const { return m_alarmSound; }
    const QString &coffeeSound() const { return m_coffeeSound; }
    const QString &weeklySound() const { return m_weeklySound; }
    const QString &annualSound() const { return m_annualSound; }
    const QString &characterName() const { return m_characterName; }

    bool flag(ServiceFlag which) const { return m_flags[static_cast<size_t>(which)]; }
    void setFlag(ServiceFlag which, bool on) { m_flags[static_cast<size_t>(which)] = on; }
    void setAlarmSound(const QString &path) { m_alarmSound = path; }
    void setCoffeeSound(const QString &path) { m_coffeeSound = path; }
    void setWeeklySound(const QString &path) { m_weeklySound = path; }
    void setAnnualSound(const QString &path) { m_annualSound = path; }
    void setCharacterName(const QString &name) { m_characterName = name; }

    // The timed tables: coffee breaks, weekly and annual calls, kept under the keys TC1, TC2 and TC3 of the settings
    // file; rows 1–20 are stored at indexes 0–19.
    std::array<CoffeeEntry, timedTableRows> &coffee() { return m_coffee; }
    std::array<WeeklyEntry, timedTableRows> &weekly() { return m_weekly; }
    std::array<AnnualEntry, timedTableRows> &annual() { return m_annual; }
    const std::array<CoffeeEntry, timedTableRows> &coffee() const { return m_coffee; }
    const std::array<WeeklyEntry, timedTableRows> &weekly() const { return m_weekly; }
    const std::array<AnnualEntry, timedTableRows> &annual() const { return m_annual; }

    // Default sound paths: the program directory and a voice file name.
    QString defaultAlarmSound() const;
    QString defaultCoffeeSound() const;
    QString defaultCallSound() const;

private:
    QString m_programDirectory;
    std::array<bool, serviceFlagCount> m_flags;
    QString m_alarmSound;
    QString m_coffeeSound;
    QString m_weeklySound;
    QString m_annualSound;
    QString m_characterName = QStringLiteral("Tavisu");
    std::array<CoffeeEntry, timedTableRows> m_coffee;
    std::array<WeeklyEntry, timedTableRows> m_weekly;
    std::array<AnnualEntry, timedTableRows> m_annual;
};

// Key of field `field` of entry `entry` of a timed table: "TC1" + "(" + field + entry + ")", e.g. "TC1(15)".
QString timedTableKey(QStringView table, int field, int entry);
