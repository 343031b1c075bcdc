/*
 * Checks how the web address is read from search.dat in a given folder. The rows fix the choice:
 * the last line that is not blank counts, and of that line the last field, where a comma within
 * quotes does not divide. Each row writes its own file to a temporary folder, which goes when the
 * row ends.
 */
#include "TestRegistry.h"
#include "core/WebAddress.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstWebAddress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readfileGoogle_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("address");
        QTest::newRow("one line") << QByteArray("https://example.org/start\r\n") << "https://example.org/start";
        QTest::newRow("no line end") << QByteArray("http://a.example") << "http://a.example";
        QTest::newRow("two lines give the second") << QByteArray("http://first.example\r\nhttp://second.example\r\n")
                                                   << "http://second.example";
        QTest::newRow("after the last comma") << QByteArray("a,b,http://c.example/x?y=1\n") << "http://c.example/x?y=1";
        QTest::newRow("quotes dropped, comma kept") << QByteArray("\"http://q.example/a,b\"\n") << "http://q.example/a,b";
        QTest::newRow("blank lines after") << QByteArray("http://a.example\n\n\n") << "http://a.example";
        QTest::newRow("empty file") << QByteArray() << "";
        QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << "";
    }
    void readfileGoogle()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, address);
        QTemporaryDir dir;
        QFile f(dir.filePath("search.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing writes out the buffered bytes; the file is read again by name in the next step.
        f.close();
        QCOMPARE(ReadfileGoogle(dir.path()), address);
    }

    void missingFileGivesEmpty()
    {
        // A folder without the file and a folder that does not exist both give an empty address,
        // just as an empty file does.
        QTemporaryDir dir;
        QCOMPARE(ReadfileGoogle(dir.path()), QString());
        QCOMPARE(ReadfileGoogle(dir.filePath("no-such-folder")), QString());
    }
};

VELLUMO_TEST(TstWebAddress)
#include "TstWebAddress.moc"
