/*
 * Runs the bank picture and file copy helpers against real files and compares what lands on disk
 * byte for byte. The picture tests pass in a fetch lambda over local data that returns nullopt for
 * a key without a picture, so no database is needed. GetBankImage writes into the folder that
 * GetTempFolder hands out, which is why that folder's permissions are checked as well.
 */
#include "TestRegistry.h"
#include "core/BankImage.h"
#include "core/FileUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened reads as empty, so a comparison with known bytes also proves that
// the file is there.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates an existing file, and a short write counts as a failure. The file is closed
// when f goes out of scope, so the bytes are on disk before the caller reads them.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TstBankImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tempFolderIsPrivate()
    {
        const QString folder = GetTempFolder();
        QVERIFY(folder.endsWith(u'/'));
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        QVERIFY(QDir(folder) != QDir(QDir::tempPath()));
        // Only group and other bits are in the mask, so the owner's own rights do not matter to
        // the comparison.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                          | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(info.permissions() & others, QFile::Permissions());
        // A second call has to give the same folder, since paths handed out earlier point into it.
        QCOMPARE(GetTempFolder(), folder);
    }

    void pictureFileIsReused()
    {
        // The second picture is shorter, 6 bytes against 13, so a write without truncation would
        // leave "secondpicture" and fail the comparison below.
        const QMap<qint64, QByteArray> rows{{1, QByteArray("first picture")}, {2, QByteArray("second")}};
        const BankImageFetcher fetch = [&](qint64 key) -> std::optional<QByteArray> {
            if (!rows.contains(key))
                return std::nullopt;
            return rows.value(key);
        };
        const QString first = GetBankImage(1, fetch);
        QVERIFY(!first.isEmpty());
        QVERIFY(first.startsWith(GetTempFolder()));
        QCOMPARE(readAll(first), rows[1]);

        const QString second = GetBankImage(2, fetch);
        QCOMPARE(second, first);
        QCOMPARE(readAll(second), rows[2]); // replaced, not appended

        QCOMPARE(GetBankImage(3, fetch), QString());
        QCOMPARE(readAll(first), rows[2]); // an account without a picture leaves the file alone
    }

    void pictureDecodedInMemory()
    {
        // Width and height differ so that a swap of the two would show.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, "PNG"));
        const BankImageFetcher fetch = [&](qint64 key) -> std::optional<QByteArray> {
            return key == 7 ? std::optional<QByteArray>(png) : std::nullopt;
        };
        QCOMPARE(GetBankPicture(7, fetch).size(), QSize(3, 2));
        QVERIFY(GetBankPicture(8, fetch).isNull());
    }

    void downloadCopiesLocalFilesOnly()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("cheque.jpg"));
        const QString target = dir.filePath(QStringLiteral("tempChk.jpg"));
        // The length of 17 takes in the literal's closing zero byte, so the copy has to carry a
        // zero byte through.
        QVERIFY(writeFile(source, QByteArray("\xff\xd8 picture bytes", 17)));
        QVERIFY(writeFile(target, QByteArray("older and longer content")));

        QVERIFY(DownloadFile(source, target));
        QCOMPARE(readAll(target), readAll(source));

        // The first copy replaced a longer file; with the target gone, this one has to create it,
        // and from a file URL instead of a plain path.
        QVERIFY(QFile::remove(target));
        QVERIFY(DownloadFile(QUrl::fromLocalFile(source).toString(), target));
        QCOMPARE(readAll(target), readAll(source));

        const QString untouched = dir.filePath(QStringLiteral("untouched.jpg"));
        // Web and FTP addresses, a missing file and a folder are all refused, and none of them may
        // leave an empty target behind.
        QVERIFY(!DownloadFile(QStringLiteral("http://127.0.0.1:9/cheque.jpg"), untouched));
        QVERIFY(!DownloadFile(QStringLiteral("ftp://127.0.0.1/cheque.jpg"), untouched));
        QVERIFY(!DownloadFile(dir.filePath(QStringLiteral("missing.jpg")), untouched));
        QVERIFY(!DownloadFile(dir.path(), untouched));
        QVERIFY(!QFile::exists(untouched));
    }
};

VELLUMO_TEST(TstBankImage)
#include "TstBankImage.moc"
