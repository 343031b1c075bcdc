#pragma once
// Rows for the cheque screen's tests: a cheque design and a settings row per
// account, and a stored cheque picture.
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

class frmMain;

namespace entryfixture {

// A complete design: cheque 10305 × 4530 twips and every field placed.
QMap<QString, QVariant> standardDesign();

// Adds a tblBankDetails row for the account: the standard design with
// `values` (column name → value; an invalid QVariant stores NULL) over it.
qint64 addDesign(db::Connection &con, qint64 acc, const QMap<QString, QVariant> &values = {});
// Adds a tblBankSettings row for the account: the template's values with
// `values` over them.
qint64 addSettings(db::Connection &con, qint64 acc, const QMap<QString, QVariant> &values = {});
// Stores a picture for the account in the image database file.
void addImage(const QString &imagePath, qint64 acc, const QByteArray &bytes);
// A small picture file's bytes (PNG) of one colour.
QByteArray pictureBytes(int width, int height, const QColor &colour);

// The index of the "Select Bank" menu's account item with this caption, or -1.
int banknameIndex(frmMain *screen, const QString &caption);

} // namespace entryfixture
