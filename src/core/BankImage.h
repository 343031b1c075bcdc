#pragma once
// An account's stored cheque picture (table tblimg of the image database).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

// Gives the bytes of the account's stored picture (column imgData of its first
// tblimg row), or nothing when the account has no row. The image database
// layer provides it.
using BankImageFetcher = std::function<std::optional<QByteArray>(qint64 accountKey)>;

// Writes the account's stored picture to this process's temporary picture
// file and returns the file's full name; every call reuses the one file, so a
// later picture replaces an earlier one. Empty text when the account has no
// stored picture (an earlier file stays as it was) or the file cannot be
// written. The file lies in the private folder of GetTempFolder().
QString GetBankImage(qint64 accountKey, const BankImageFetcher &fetch);

// The account's stored picture decoded in memory; a null image when there is
// none or it does not decode.
QImage GetBankPicture(qint64 accountKey, const BankImageFetcher &fetch);
