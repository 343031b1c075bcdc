/*
 * Adds complete design, settings and picture rows for an account, so that a test names just the
 * values it cares about. The caller's values are laid over a template map, the account key is put
 * in last, and one shared insert checks the names against the schema and binds the values. A
 * companion lookup finds a bank's menu item on the cheque screen by its caption.
 */
#include "EntryFixture.h"

#include "core/Schema.h"
#include "entry/frmMain.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <stdexcept>

namespace entryfixture {

namespace {

// Inserts a row whose column names are checked against the schema.
qint64 insertRow(db::Connection &con, const char *tableName, const QMap<QString, QVariant> &values)
{
    // Table and column names cannot be bound as parameters, so the schema's own spelling goes into
    // the statement; an unknown name throws before anything is written.
    const schema::Table *table = schema::findTable(QString::fromLatin1(tableName));
    if (!table)
        throw std::runtime_error("unknown table");
    QStringList names;
    QStringList marks;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const schema::Column *c = schema::findColumn(*table, it.key());
        if (!c)
            throw std::runtime_error(("unknown column " + it.key()).toStdString());
        names << QString::fromLatin1(c->name);
        marks << QStringLiteral("?");
    }
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(QString::fromLatin1(table->name), names.join(','), marks.join(',')));
    // Parameters count from 1. The map is walked in key order here as in the loop above, so the
    // values meet their columns.
    int i = 1;
    for (const QVariant &v : values)
        st.bind(i++, v);
    st.exec();
    return con.lastInsertId();
}

} // namespace

// Places and sizes are in twips, 1440 to the inch: a width of 10305 is about 7.16 inches.
QMap<QString, QVariant> standardDesign()
{
    return {
        {"chqWidth", 10305}, {"chqHeight", 4530},
        {"refWidth", 2895}, {"refHeight", 285}, {"refLeft", 3480}, {"refTop", 480},
        {"dateWidth", 1815}, {"dateHeight", 315}, {"dateLeft", 7320}, {"dateTop", 840},
        {"payWidth", 4215}, {"payHeight", 315}, {"payLeft", 1560}, {"payTop", 1320},
        {"wordsWidth", 6135}, {"wordsHeight", 315}, {"wordsLeft", 960}, {"wordsTop", 2160},
        {"amtWidth", 1935}, {"amtHeight", 435}, {"amtLeft", 7200}, {"amtTop", 2640},
        {"picture", ""},
        {"words2Width", 5175}, {"words2Height", 315}, {"words2Left", 960}, {"words2Top", 2640},
        {"fontDate", 9}, {"fontPay", 8.25}, {"fontFigurs", 8.25}, {"fontAmount", 9}, {"fontRef", 8.25},
        {"cno", "1"}, {"apl", 1440}, {"apt", 0},
        {"lgl", 120}, {"lgt", 1800}, {"lgw", 375}, {"lgh", 375}, {"bname", ""},
    };
}

qint64 addDesign(db::Connection &con, qint64 acc, const QMap<QString, QVariant> &values)
{
    QMap<QString, QVariant> row = standardDesign();
    // Given {"refTop", 240}, the row keeps refLeft 3480 and gets 240 in place of 480. Map keys are
    // case-sensitive, so a key must be spelled as in the template to replace its value.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.insert(it.key(), it.value());
    // Set after the merge, so `acc` wins over an AccAutokey among the values.
    row.insert(QStringLiteral("AccAutokey"), acc);
    return insertRow(con, "tblBankDetails", row);
}

qint64 addSettings(db::Connection &con, qint64 acc, const QMap<QString, QVariant> &values)
{
    QMap<QString, QVariant> row = {
        {"fontName", "Arial"}, {"fontStyle", "Normal"}, {"printer", ""}, {"orient", "dd-MM-yyyy"},
        {"spare", ""}, {"decName", "Cents"}, {"logo", "No"}, {"amtAlign", "Left"}, {"lng", "E"},
        {"ar", "100"}, {"arr", ""}, {"symbol", "#"}, {"curname", ""}, {"block", "0"},
        {"ar1", ""}, {"ar2", ""},
    };
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        row.insert(it.key(), it.value());
    // As in addDesign, the account given as an argument has the last word.
    row.insert(QStringLiteral("AccAutokey"), acc);
    return insertRow(con, "tblBankSettings", row);
}

void addImage(const QString &imagePath, qint64 acc, const QByteArray &bytes)
{
    db::Connection img;
    img.open(imagePath, QString());
    img.exec(QStringLiteral("INSERT INTO tblimg (bankautokey, imgData) VALUES (?, ?)"), acc, bytes);
}

// PNG is lossless, so a test that decodes these bytes finds exactly the colour it asked for.
QByteArray pictureBytes(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

int banknameIndex(frmMain *screen, const QString &caption)
{
    // The search starts at index 2, so a caption at 0 or 1 is not found; of equal captions the
    // first wins.
    for (int i = 2; i < screen->banknameCount(); ++i)
        if (screen->banknameCaption(i) == caption)
            return i;
    return -1;
}

} // namespace entryfixture
