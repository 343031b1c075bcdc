/*
 * Checks how INI content is decoded, split into sections and keys, and looked up, both from bytes
 * in memory through IniFile::parse and from a file through ReadIniValue. The table behind value()
 * sends each case down both routes, so the two must agree. The other slots cover key order, the
 * key list that a null key asks for, and files that cannot be used. Lookups mostly pass "<def>" as
 * the default, which tells a missing key apart from one whose value is empty.
 */
#include "TestRegistry.h"
#include "core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstIniFile : public QObject {
    Q_OBJECT

    static QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
    {
        // The name is fixed, so a second call with the same folder replaces the first file. The
        // QFile closes on return, which flushes the bytes before the caller reads them.
        const QString path = dir.filePath(QStringLiteral("t_lng.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void value_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QByteArray("[s]\nk=v\n") << "s" << "k" << "v";
        QTest::newRow("names ignore case") << QByteArray("[Sec]\nKey=v\n") << "sEC" << "kEY" << "v";
        // Blanks are dropped around the section name, the key and the value, but the one inside "v
        // w" stays.
        QTest::newRow("blanks around dropped") << QByteArray("[ s ]\n  k  =   v w  \n") << "s" << "k" << "v w";
        QTest::newRow("double quotes keep blanks") << QByteArray("[s]\nk=\" Login Here.\"\n") << "s" << "k" << " Login Here.";
        QTest::newRow("single quotes") << QByteArray("[s]\nk='  x  '\n") << "s" << "k" << "  x  ";
        // Quotes come off only as a matching pair; a lone one is part of the value.
        QTest::newRow("unmatched quote kept") << QByteArray("[s]\nk=\"x\n") << "s" << "k" << "\"x";
        // The line splits at its first equals sign, so later ones belong to the value.
        QTest::newRow("equals inside value") << QByteArray("[s]\nk=a=b\n") << "s" << "k" << "a=b";
        QTest::newRow("empty value is not the default") << QByteArray("[s]\nk=\n") << "s" << "k" << "";
        QTest::newRow("missing key") << QByteArray("[s]\nk=v\n") << "s" << "other" << "<def>";
        QTest::newRow("missing section") << QByteArray("[s]\nk=v\n") << "t" << "k" << "<def>";
        // A key above the first header belongs to no section and does not fall into the one that
        // follows.
        QTest::newRow("key before any section") << QByteArray("k=v\n[s]\n") << "s" << "k" << "<def>";
        // K repeats k because case is ignored, and the earlier value, 1, wins.
        QTest::newRow("first of a repeated key") << QByteArray("[s]\nk=1\nK=2\n") << "s" << "k" << "1";
        QTest::newRow("comment line") << QByteArray("[s]\n;k=1\nk=2\n") << "s" << "k" << "2";
        QTest::newRow("line without equals") << QByteArray("[s]\nk\n") << "s" << "k" << "<def>";
        // The limit of 4096 is inclusive. In the next row 4097 makes the whole line void, neither
        // cut nor remembered, so the later k=short counts as the first k.
        QTest::newRow("longest value") << "[s]\nk=" + QByteArray(4096, 'x') + "\n" << "s" << "k" << QString(4096, 'x');
        QTest::newRow("value too long: a bad line") << "[s]\nk=" + QByteArray(4097, 'x') + "\nk=short\n" << "s" << "k"
                                                    << "short";
        QTest::newRow("key too long: a bad line") << "[s]\n" + QByteArray(4097, 'k') + "=v\n" << "s"
                                                  << QString(4097, 'k') << "<def>";
        // An overlong header must still end section s. If it were merely skipped, b=2 would land
        // in s and be found there.
        QTest::newRow("section name too long: its keys too")
            << "[s]\na=1\n[" + QByteArray(4097, 's') + "]\nb=2\n" << "s" << "b" << "<def>";
        // Line ends of CR LF, LF and CR alone may mix in one file, and the last line needs none.
        QTest::newRow("crlf and cr") << QByteArray("[s]\r\na=1\r\nb=2\rc=3") << "s" << "c" << "3";
        QTest::newRow("section of the same name again")
            << QByteArray("[s]\na=1\n[t]\na=x\n[S]\nb=2\n") << "s" << "b" << "2";
        // The three leading bytes are the UTF-8 mark. It has to be removed, or the first line
        // would not start with a bracket and the section would be lost.
        QTest::newRow("utf-8 with mark")
            << QByteArray("\xEF\xBB\xBF[s]\nk=\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9\n")
            << "s" << "k" << QString::fromUtf8("Русский");
        QTest::newRow("arabic utf-8")
            << QByteArray("[s]\nk=\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\n") << "s" << "k" << QString::fromUtf8("عربي");
        // The byte E9 followed by a blank is not valid UTF-8, so the text is read as Windows-1252,
        // where E9 is é and 80 is the euro sign.
        QTest::newRow("not utf-8: western code page")
            << QByteArray("[s]\nk=caf\xE9 \x80\n") << "s" << "k" << QString::fromUtf8("café €");
        static const char16_t text16[] = u"[s]\r\nk=été\r\n"; // little-endian machine
        // The length is passed explicitly because UTF-16 text holds zero bytes that would end a C
        // string early. One char16_t is taken off to leave out the terminator.
        const QByteArray utf16 = QByteArray("\xFF\xFE", 2)
            + QByteArray(reinterpret_cast<const char *>(text16), sizeof(text16) - sizeof(char16_t));
        QTest::newRow("utf-16 with mark") << utf16 << "s" << "k" << QString::fromUtf8("été");
    }
    void value()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(IniFile::parse(content).value(section, key, QStringLiteral("<def>")), expected);

        QTemporaryDir dir;
        QCOMPARE(ReadIniValue(writeFile(dir, content), section, key, QStringLiteral("<def>")), expected);
    }

    void keysInFileOrder()
    {
        // ZETA repeats zeta and adds no key, while [A] continues [a]. Section a thus has four keys
        // under their first spelling, and late comes after mid although [b] stands between them.
        const IniFile ini = IniFile::parse("[a]\nzeta=1\nalpha=2\nZETA=3\nmid=4\n[b]\nx=1\n[A]\nlate=5\n");
        QCOMPARE(ini.keys("a"), QStringList({"zeta", "alpha", "mid", "late"}));
        QCOMPARE(ini.sections(), QStringList({"a", "b"}));
        QVERIFY(ini.keys("missing").isEmpty());
        const auto entries = ini.entries("A");
        QCOMPARE(entries.size(), 4);
        QCOMPARE(entries.at(0).value, QStringLiteral("1"));
        QCOMPARE(entries.at(3).key, QStringLiteral("late"));
    }

    // Neither a long value nor a long key list is cut.
    void longValuesAndKeyListsWhole()
    {
        QByteArray content = "[frm]\n";
        const QByteArray longValue(500, 'x');
        content += "long=" + longValue + "\n";
        QStringList expectedKeys{"long"};
        for (int i = 0; i < 60; ++i) {
            const QByteArray key = "lblSomewhatLongControlName" + QByteArray::number(i);
            content += key + "=v" + QByteArray::number(i) + "\n";
            expectedKeys << QString::fromLatin1(key);
        }
        QTemporaryDir dir;
        const QString path = writeFile(dir, content);
        QCOMPARE(ReadIniValue(path, "frm", "long", QString()).size(), 500);
        QCOMPARE(ReadIniValue(path, "frm", "lblSomewhatLongControlName59", QString()), QStringLiteral("v59"));

        // A null key lists the key names, each followed by a character of code 0.
        const QString list = ReadIniValue(path, "frm", QString(), QStringLiteral("<def>"));
        // The list runs to 1735 characters: 1670 for the sixty numbered keys, 4 for "long" and 61
        // zero characters.
        QVERIFY(list.size() > 450);
        QVERIFY(list.endsWith(QChar(0)));
        QStringList names = list.split(QChar(0));
        // The closing zero character makes split() return one empty piece at the end, which is
        // taken off before the names are compared.
        QCOMPARE(names.takeLast(), QString());
        QCOMPARE(names, expectedKeys);
    }

    void keyListOfMissingOrEmptySection()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, "[empty]\n[full]\na=1\n");
        // A section that exists without keys gives an empty list; only a missing section gives the
        // default.
        QCOMPARE(ReadIniValue(path, "empty", QString(), "<def>"), QString());
        QCOMPARE(ReadIniValue(path, "none", QString(), "<def>"), QStringLiteral("<def>"));
        // An empty key (not a null one) is a key name like any other.
        QCOMPARE(ReadIniValue(path, "full", QLatin1String(""), "<def>"), QStringLiteral("<def>"));
    }

    void missingOrOversizedFile()
    {
        QTemporaryDir dir;
        QCOMPARE(ReadIniValue(dir.filePath("none.ini"), "s", "k", "<def>"), QStringLiteral("<def>"));
        QCOMPARE(ReadIniValue(QString(), "s", "k", "<def>"), QStringLiteral("<def>"));
        // The path of a folder exists but cannot be read as a file, so it gives the default too.
        QCOMPARE(ReadIniValue(dir.path(), "s", "k", "<def>"), QStringLiteral("<def>"));

        QByteArray big = "[s]\nk=v\n";
        // The padding is one long comment line after a valid k=v, so only the size can explain the
        // default. With the 8 bytes before it, the file is 8 bytes over the limit.
        big += QByteArray(IniFile::maxFileSize, ';');
        QCOMPARE(ReadIniValue(writeFile(dir, big), "s", "k", "<def>"), QStringLiteral("<def>"));
    }
};

VELLUMO_TEST(TstIniFile)
#include "TstIniFile.moc"
