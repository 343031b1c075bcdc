/*
 * Makes and checks password hashes as text; both functions first go through one shared libsodium
 * initialisation, and checking reads the salt and limits from the hash itself.
 */
#include "core/Passwords.h"

#include <mutex>
#include <sodium.h>
#include <stdexcept>

namespace {

void initSodium()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A throw leaves the flag unset, so the next call tries again; a result of 1 (already
        // initialised) passes.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot be initialised");
    });
}

} // namespace

QString hashPassword(const QString &plain)
{
    initSodium();
    const QByteArray utf8 = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("The password hash cannot be made");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &plain, const QString &hash)
{
    initSodium();
    const QByteArray h = hash.toLatin1();
    // toLatin1 loses characters outside Latin-1, so the round trip refuses a text that held any;
    // the size limit leaves room for the terminating zero.
    if (h.isEmpty() || h.size() >= crypto_pwhash_STRBYTES || hash != QString::fromLatin1(h))
        return false;
    if (!h.startsWith(crypto_pwhash_argon2id_STRPREFIX))
        return false;
    const QByteArray utf8 = plain.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size()))
        == 0;
}
