/*
 * Hashes passwords with libsodium and checks a candidate against a stored value of either form.
 * matches lets isDigest choose between verifying a hash and comparing plain text; only the hash
 * path needs sodiumReady, so plain values still compare when the library cannot start.
 */
#include "PasswordDigest.h"

#include <sodium.h>

#include <array>

namespace PasswordDigest {

namespace {

// The library is made ready at the first digest or comparison; false when it cannot be.
bool sodiumReady()
{
    // Runs once, and a failure stays for the rest of the process; sodium_init returns 1 when
    // already initialised, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

std::optional<QString> digest(const QString &password)
{
    if (!sodiumReady())
        return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> text {};
    // Salt and cost limits are written into the text, so two digests of one password differ and
    // must be compared through matches.
    if (crypto_pwhash_str(text.data(), bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return std::nullopt;
    return QString::fromLatin1(text.data());
}

bool isDigest(const QString &stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

bool matches(const QString &stored, const QString &candidate)
{
    if (!isDigest(stored))
        return stored == candidate;
    if (!sodiumReady())
        return false;
    const QByteArray digestText = stored.toLatin1();
    const QByteArray bytes = candidate.toUtf8();
    return crypto_pwhash_str_verify(digestText.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace PasswordDigest
