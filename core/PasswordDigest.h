#pragma once

#include <QString>

#include <optional>

// A password or lock word is kept as a salted one-way digest (Argon2id) in its printable form. A value that is not in
// that form was stored in plain text by an earlier version and is compared as it stands.
namespace PasswordDigest {

// nullopt when the digest could not be made (no memory for the hash).
std::optional<QString> digest(const QString &password);
bool isDigest(const QString &stored);
bool matches(const QString &stored, const QString &candidate);

} // namespace PasswordDigest
