/*
 * Checks the reading of translated texts: splitting a control key such as "Label1(2)" into name
 * and index, finding the language files below an application folder, and listing the texts of one
 * form in file order. Some slots use temporary folders; others read a fixture folder and the
 * shipped English file, whose locations come from macros set at build time. Changing those files
 * can therefore fail tests here without any change in code.
 */
#include "TestRegistry.h"
#include "core/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The macro must expand to a string literal, since the compiler joins it to the text beside it.
const QString fixtureApp = QStringLiteral(VELLUMO_FIXTURES "/lng/app");

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only if the file opened and every byte was accepted. The folder must exist already, as
    // QFile does not create one.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

class TstLanguageFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitIndexedName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("split");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The name and index are set even when nothing is split: the whole key, or the part before
        // the opening parenthesis, and 0.
        QTest::newRow("plain name") << "Label1" << false << "Label1" << 0;
        QTest::newRow("indexed") << "Label1(2)" << true << "Label1" << 2;
        QTest::newRow("index zero") << "lbl(0)" << true << "lbl" << 0;
        QTest::newRow("blanks inside") << "lbl( 7 )" << true << "lbl" << 7;
        QTest::newRow("signed") << "lbl(-1)" << true << "lbl" << -1;
        QTest::newRow("largest") << "lbl(32767)" << true << "lbl" << 32767;
        // The index must fit a signed 16-bit number. 32768 is refused with index 0 and does not
        // wrap to -32768.
        QTest::newRow("past 16 bits") << "lbl(32768)" << false << "lbl" << 0;
        QTest::newRow("letter for number") << "lbl(x)" << false << "lbl" << 0;
        QTest::newRow("decimal") << "lbl(1.5)" << false << "lbl" << 0;
        QTest::newRow("empty between") << "lbl()" << false << "lbl" << 0;
        QTest::newRow("no closing") << "lbl(3" << false << "lbl" << 0;
        // A closing parenthesis counts only after the opening one, so this key is cut at its last
        // character and leaves "lbl)3".
        QTest::newRow("closing before opening") << "lbl)3(" << false << "lbl)3" << 0;
        // Whatever follows the closing parenthesis is ignored, which is also why "a(1)(2)" gives
        // index 1.
        QTest::newRow("text after closing") << "lbl(4)x" << true << "lbl" << 4;
        QTest::newRow("first opening counts") << "a(1)(2)" << true << "a" << 1;
        QTest::newRow("no name") << "(5)" << true << "" << 5;
        QTest::newRow("empty") << "" << false << "" << 0;
    }
    void splitIndexedName()
    {
        QFETCH(QString, key);
        QFETCH(bool, split);
        QFETCH(QString, name);
        QFETCH(int, index);
        // Filled with values no row expects, so a call that left either output untouched would
        // fail the comparisons.
        QString gotName = QStringLiteral("junk");
        int gotIndex = 99;
        QCOMPARE(SplitIndexedName(key, gotName, gotIndex), split);
        QCOMPARE(gotName, name);
        QCOMPARE(gotIndex, index);
    }

    // Files are found without regard to case, in name order, not in sub-folders;
    // a file without a language name is reported and does not shift the others.
    void scanFixtureFolder()
    {
        const lang::LanguageScan scan = lang::scanLanguageFolder(fixtureApp);
        QVERIFY(scan.folderFound);
        QCOMPARE(scan.files.size(), 2);
        QCOMPARE(scan.files.at(0).displayName, QStringLiteral("Alpha"));
        QCOMPARE(scan.files.at(0).fileName, QStringLiteral("Alpha_lng.ini"));
        // Two files may carry the same display name and both are kept; the file name is what tells
        // them apart.
        QCOMPARE(scan.files.at(1).displayName, QStringLiteral("Alpha"));
        QCOMPARE(scan.files.at(1).fileName, QStringLiteral("Beta_LNG.INI"));
        // The path keeps the folder's spelling as found on disk, which matters where file names
        // are case-sensitive.
        QCOMPARE(scan.files.at(1).path, QDir(fixtureApp).filePath("LNG/Beta_LNG.INI"));
        QCOMPARE(scan.badFiles, QStringList{"bad_lng.ini"});
    }

    void scanWithoutFolderOrFiles()
    {
        QTemporaryDir dir;
        lang::LanguageScan scan = lang::scanLanguageFolder(dir.path());
        // This flag separates a missing language folder from one that is there but holds no
        // language files.
        QVERIFY(!scan.folderFound);
        QVERIFY(scan.files.isEmpty());

        QVERIFY(QDir(dir.path()).mkdir("lng")); // the folder's name ignores case too
        QVERIFY(writeFile(dir.filePath("lng/readme.txt"), "x"));
        scan = lang::scanLanguageFolder(dir.path());
        QVERIFY(scan.folderFound);
        QVERIFY(scan.files.isEmpty());
        // A file whose name does not fit the pattern is passed over silently; badFiles is for
        // language files that lack a language name.
        QVERIFY(scan.badFiles.isEmpty());

        QVERIFY(writeFile(dir.filePath("lng/Only_lng.ini"), "[IDENTIFICATION]\nlanguage=Only\n"));
        // A scan is a snapshot, so the folder is scanned again after each change to it.
        scan = lang::scanLanguageFolder(dir.path());
        QCOMPARE(scan.files.size(), 1);
        QCOMPARE(scan.files.at(0).displayName, QStringLiteral("Only"));

        QVERIFY(lang::scanLanguageFolder(QString()).files.isEmpty());
    }

    void formTextsInFileOrder()
    {
        const QString file = fixtureApp + "/LNG/Alpha_lng.ini";
        const QList<lang::FormText> texts = lang::formTexts(file, "FRMFIRST");
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0).key, QStringLiteral("lblHead"));
        QCOMPARE(texts.at(0).value, QStringLiteral("Both"));
        QCOMPARE(texts.at(1).key, QStringLiteral("lblOther"));

        const QList<lang::FormText> test = lang::formTexts(file, "frmTest");
        QCOMPARE(test.first().value, QStringLiteral("Alpha Title"));
        QCOMPARE(test.last().key, QStringLiteral("Image1"));

        // An unknown form, a null form name and a missing file all give an empty list, not an
        // error.
        QVERIFY(lang::formTexts(file, "frmNone").isEmpty());
        QVERIFY(lang::formTexts(file, QString()).isEmpty());
        QVERIFY(lang::formTexts(fixtureApp + "/LNG/none_lng.ini", "frmTest").isEmpty());
    }

    // The shipped English file lists itself and titles the login form.
    void shippedEnglishFile()
    {
        const QString file = QStringLiteral(VELLUMO_LNG_DIR "/English_lng.ini");
        // QList::value() returns a default entry when the index is out of range, so a missing
        // section fails the comparison and does not crash the test.
        QCOMPARE(lang::formTexts(file, "IDENTIFICATION").value(0).value, QStringLiteral("English"));
        const QList<lang::FormText> login = lang::formTexts(file, "frmLogin");
        // The leading blank is part of the title and has to survive reading.
        QCOMPARE(login.value(0).value, QStringLiteral(" Login Here."));
        QStringList keys;
        for (const auto &t : login) {
            keys << t.key;
            // Keys starting with "lbl" must have a text in this section; other keys may be empty.
            if (t.key.startsWith("lbl"))
                QVERIFY2(!t.value.isEmpty(), qPrintable(t.key));
        }
        QVERIFY(keys.contains("lbl1") && keys.contains("lbl2"));
        const QList<lang::FormText> mdi = lang::formTexts(file, "frmMdi");
        QVERIFY(!mdi.isEmpty());
        bool exitText = false;
        // The flag can only turn true, so one lblExit entry with a text is enough, wherever it
        // stands in the section.
        for (const auto &t : mdi)
            exitText = exitText || (t.key == "lblExit" && !t.value.isEmpty());
        QVERIFY(exitText);
    }
};

VELLUMO_TEST(TstLanguageFile)
#include "TstLanguageFile.moc"
