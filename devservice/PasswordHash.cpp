#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

std::optional<QByteArray> derivePasswordHash(const QString& password, const QByteArray& salt,
                                             int iterations) {
    if (iterations <= 0) {
        return std::nullopt;
    }
    const QByteArray bytes = password.toUtf8();
    QByteArray hash(passwordHashBytes, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(bytes.constData(), static_cast<int>(bytes.size()),
                                     reinterpret_cast<const unsigned char*>(salt.constData()),
                                     static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                     static_cast<int>(hash.size()),
                                     reinterpret_cast<unsigned char*>(hash.data()));
    if (ok != 1) {
        return std::nullopt;
    }
    return hash;
}

std::optional<PasswordHash> makePasswordHash(const QString& password, int iterations) {
    QByteArray salt(passwordSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), static_cast<int>(salt.size())) !=
        1) {
        return std::nullopt;
    }
    std::optional<QByteArray> hash = derivePasswordHash(password, salt, iterations);
    if (!hash) {
        return std::nullopt;
    }
    return PasswordHash{salt, iterations, *hash};
}

bool passwordMatches(const QString& password, const PasswordHash& stored) {
    const std::optional<QByteArray> candidate =
        derivePasswordHash(password, stored.salt, stored.iterations);
    if (!candidate || candidate->size() != stored.hash.size()) {
        return false;
    }
    return CRYPTO_memcmp(candidate->constData(), stored.hash.constData(),
                         static_cast<size_t>(candidate->size())) == 0;
}
