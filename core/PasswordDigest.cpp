/*
 * Makes and checks password digests with libsodium, opened on first use. Both digest() and
 * matches() go through sodium(), whose static locals load the library, look up its functions and
 * initialise it once, so a failure there lasts for the rest of the run. Stored values without the
 * digest prefix never reach the library.
 */
#include "PasswordDigest.h"

#include "platform/ports/LateLibrary.h"

#include <sodium.h>

#include <array>

namespace PasswordDigest {

namespace {

// The functions of libsodium that the digest calls, from the library opened at the first digest or comparison
// and made ready there.
struct Sodium {
    decltype(crypto_pwhash_str) *makeDigest;
    decltype(crypto_pwhash_str_verify) *verify;
};

// Null when the library cannot be found or made ready.
const Sodium *sodium()
{
    static LateLibrary library("sodium", 23);
    static const Sodium functions {
        library.symbol<decltype(crypto_pwhash_str)>("crypto_pwhash_str"),
        library.symbol<decltype(crypto_pwhash_str_verify)>("crypto_pwhash_str_verify"),
    };
    static auto *const init = library.symbol<decltype(sodium_init)>("sodium_init");
    // The lookups above must come first, as foundAll() guards the call through init. sodium_init()
    // returns 1 when the library was already initialised, so only a negative result is a failure.
    static const bool ready = library.foundAll() && init() >= 0;
    return ready ? &functions : nullptr;
}

} // namespace

std::optional<QString> digest(const QString &password)
{
    const Sodium *library = sodium();
    if (!library)
        return std::nullopt;
    const QByteArray bytes = password.toUtf8();
    // The size includes the closing zero, so the result can be read as a C string.
    std::array<char, crypto_pwhash_STRBYTES> text {};
    if (library->makeDigest(text.data(), bytes.constData(), static_cast<unsigned long long>(bytes.size()),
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
    const Sodium *library = sodium();
    // Without the library even the right password fails against a digest.
    if (!library)
        return false;
    const QByteArray digestText = stored.toLatin1();
    const QByteArray bytes = candidate.toUtf8();
    return library->verify(digestText.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size()))
        == 0;
}

} // namespace PasswordDigest
