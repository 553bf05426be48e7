#include "LockWord.h"

#include "ScheduleSettings.h"

#include <sodium.h>

namespace {

bool isPlainWord(const QString &value)
{
    return value.size() == CalendarLock::wordLength && value != LockWord::noLock;
}

} // namespace

LockWord::LockWord(const SettingsFile &settings)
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
        return true;
    }
    const QByteArray hash = value.toLatin1();
    const QByteArray utf8 = word.toUtf8();
    return sodium_init() >= 0 && crypto_pwhash_str_verify(hash.constData(), utf8.constData(), utf8.size()) == 0;
}

bool LockWord::set(const QString &word) const
{
    if (sodium_init() < 0)
        return false;
    const QByteArray utf8 = word.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return false;
    m_settings.write(ScheduleKeys::lockWord, QString::fromLatin1(hash));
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
    if (m_state == LockState::Open && m_word.isSet() && field == LockWord::noLock)
        return LockOutcome::EraseAsked;
    if (m_word.matches(field)) {
        m_state = LockState::Open;
        return LockOutcome::Opened;
    }
    if (m_state == LockState::Locked)
        return LockOutcome::Wrong;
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
