#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A password as the service keeps it: PBKDF2 with HMAC-SHA-256 over a random salt. The clear
// password is never stored.
struct PasswordHash {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;
};

inline constexpr int passwordHashIterations = 100000;
inline constexpr int passwordSaltBytes = 16;
inline constexpr int passwordHashBytes = 32;

// PBKDF2-HMAC-SHA-256 over the password's UTF-8 bytes; none when the library fails.
std::optional<QByteArray> derivePasswordHash(const QString& password, const QByteArray& salt,
                                             int iterations);

// A hash of `password` over a fresh random salt; none when no random bytes can be had.
std::optional<PasswordHash> makePasswordHash(const QString& password,
                                             int iterations = passwordHashIterations);

// Whether `password` gives `stored`, compared in constant time.
bool passwordMatches(const QString& password, const PasswordHash& stored);
