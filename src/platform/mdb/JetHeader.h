#pragma once
// The database password of a Jet 4 file, checked against the file's header
// page. The reader of the format opens a file whatever password it is given,
// so the program checks the typed password itself before it reads anything.
//
// Page 0 of a Jet 4 file: byte 0 is 0 and the version at 0x14 is 1. Bytes
// 0x18-0x97 are scrambled (RC4 with a fixed key); once unscrambled, the
// password is at 0x42: up to 20 UTF-16LE characters in 40 bytes, each
// 4-byte group masked with the whole-number part of the file's creation date
// (a double at 0x72) as a little-endian 32-bit number.
#include <QByteArray>
#include <QString>
#include <optional>

namespace jet {

inline constexpr int headerSize = 4096;

enum class PasswordCheck {
    Match,     // the typed text is the password, or the file has none
    Mismatch,  // a wrong password
    NotJet4,   // the page is not the header of a Jet 4 file
    TooShort,  // fewer bytes than a header page
};

// The password the header holds (empty for a file without one); no value
// for a page that is not a whole Jet 4 header.
std::optional<QString> storedPassword(const QByteArray &page0);

// Compares `typed` with the stored password exactly (letter case counts); a
// file without a password matches any text.
PasswordCheck checkPassword(const QByteArray &page0, const QString &typed);

} // namespace jet
