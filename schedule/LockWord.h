#pragma once

#include <QString>
#include <QStringView>

class SettingsFile;

// The lock word of the day texts, kept in the settings file as a salted Argon2id hash. Empty and "****" mean no
// lock; a four-character value is a word an earlier version kept in the clear.
class LockWord {
public:
    static constexpr QStringView noLock = u"****";

    explicit LockWord(SettingsFile &settings);

    bool isSet() const;
    // True when `word` opens the lock. A word still kept in the clear is replaced by its hash when it matches.
    bool matches(const QString &word) const;
    // False when the hash could not be made (out of memory); nothing is stored then.
    bool set(const QString &word) const;
    void remove() const;

private:
    QString stored() const;

    SettingsFile &m_settings;
};

enum class LockState { None, Locked, Open };

// What a press of the lock button led to; the window shows the matching message or caption.
enum class LockOutcome { Refused, Wrong, Opened, Registered, EraseAsked, Nothing };

// The lock button of the calendar: locked texts are hidden until the word is given; an open lock can be erased.
class CalendarLock {
public:
    static constexpr qsizetype wordLength = 4;

    explicit CalendarLock(const LockWord &word);

    LockState state() const { return m_state; }
    LockOutcome press(const QString &field);
    // The answer Yes to the erase question.
    void erase();

private:
    const LockWord &m_word;
    LockState m_state;
};
