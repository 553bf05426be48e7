/*
 * Keeps the lock word in the settings and runs the lock button as a small state machine on top of
 * it. CalendarLock reads the stored word once to choose its first state; after that press() and
 * erase() move the state along with the setting. It holds the LockWord by reference, so that
 * object must outlive it.
 */
#include "LockWord.h"

#include "ScheduleSettings.h"
#include "core/PasswordDigest.h"

namespace {

// Length alone tells a clear word from a hash, so "****" has to be excluded here.
bool isPlainWord(const QString &value)
{
    return value.size() == CalendarLock::wordLength && value != LockWord::noLock;
}

} // namespace

LockWord::LockWord(SettingsFile &settings)
    : m_settings(settings)
{
}

QString LockWord::stored() const
{
    return m_settings.read(ScheduleKeys::lockWord);
}

bool LockWord::isSet() const
{
    const QString value = stored();
    return !value.isEmpty() && value != noLock;
}

bool LockWord::matches(const QString &word) const
{
    const QString value = stored();
    if (!isSet())
        return false;
    if (isPlainWord(value)) {
        if (word != value)
            return false;
        set(word);
        // The match counts even if the hash could not be made; the clear word then stays and is
        // converted at a later match.
        return true;
    }
    return PasswordDigest::isDigest(value) && PasswordDigest::matches(value, word);
}

bool LockWord::set(const QString &word) const
{
    const std::optional<QString> digest = PasswordDigest::digest(word);
    if (!digest)
        return false;
    m_settings.write(ScheduleKeys::lockWord, *digest);
    return true;
}

void LockWord::remove() const
{
    m_settings.write(ScheduleKeys::lockWord, noLock.toString());
}

CalendarLock::CalendarLock(const LockWord &word)
    : m_word(word)
    , m_state(word.isSet() ? LockState::Locked : LockState::None)
{
}

LockOutcome CalendarLock::press(const QString &field)
{
    if (field.size() != wordLength)
        return LockOutcome::Refused;
    // Erasing is only asked for here; state and setting stay unchanged until erase() is called.
    if (m_state == LockState::Open && m_word.isSet() && field == LockWord::noLock)
        return LockOutcome::EraseAsked;
    if (m_word.matches(field)) {
        m_state = LockState::Open;
        return LockOutcome::Opened;
    }
    if (m_state == LockState::Locked)
        return LockOutcome::Wrong;
    // "****" cannot be registered, as it would read back as no lock. The state changes only once
    // the word has been stored.
    if (m_state == LockState::None && field != LockWord::noLock && m_word.set(field)) {
        m_state = LockState::Locked;
        return LockOutcome::Registered;
    }
    return LockOutcome::Nothing;
}

void CalendarLock::erase()
{
    m_word.remove();
    m_state = LockState::None;
}
