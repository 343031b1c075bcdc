/*
 * Exercises the logic of a settings dialog without its window. A typical test adds database rows,
 * calls load for a DialogState, changes that state as the controls would, passes it to save, and
 * then looks at what was stored. Values are spread over the account's row in tblBankSettings, its
 * design row in tblBankDetails, the settings store and files in a data folder, and a failed save
 * must leave them as they were. Pictures and the options of storeAtOnce bypass save and take
 * effect at once. The functions that report failure return an empty result when they succeed.
 */
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/SharedState.h"
#include "core/settingsdlg/AccountSettings.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace settingsdlg;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with real content or check that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stops the whole run on failure, since a missing input file would make later checks fail for the
// wrong reason. The file is closed on return, and handing back the path lets a call stand directly
// in an argument.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

// Qt Test uses one object for the whole run and calls init and cleanup around each test function
// and each data row. The fixtures are therefore held by pointer and built anew each time, so no
// test sees another's rows or files.
class TstAccountSettings : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    // Holds the main database and knows the path of the image database.
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<QTemporaryDir> m_files; // picked files and the data folder
    // A separate connection to the image database, where tblimg lives. It is opened by path in
    // init and closed before m_db goes away.
    db::Connection m_img;
    // Keys of two fresh accounts. Tests mostly edit A and use B to show that another account is
    // left alone.
    qint64 m_accA = 0, m_accB = 0;

    // Valid only between init and cleanup, while m_db is set.
    db::Connection &con() { return m_db->con(); }

    // A settings row for the account, every edited column with a value.
    void addRow(qint64 acc, const QString &symbol, const QString &logo = QStringLiteral("No"))
    {
        // The values are picked to be told apart from fallbacks: ar is 1000 because load falls
        // back to 100. The date pattern in orient is there to show that save leaves that column
        // alone.
        con().exec(QStringLiteral("INSERT INTO tblBankSettings (AccAutokey, fontName, fontStyle, printer, "
                                  "orient, spare, decName, logo, amtAlign, lng, ar, arr, symbol, curname, "
                                  "block, ar1, ar2) VALUES (?, 'Tahoma', 'Bold', 'Old Printer', "
                                  "'MM-dd-yyyy', 'sp', 'Cents', ?, 'Right', 'E', '1000', 'arr text', ?, "
                                  "'Dollars', '1', 'a1', 'a2')"),
                   acc, logo, symbol);
    }
    // The logo column starts empty, so a later "Yes" there can only have come from save.
    void addDesign(qint64 acc, const QString &picture)
    {
        con().exec(QStringLiteral("INSERT INTO tblBankDetails (AccAutokey, picture, logo) VALUES (?, ?, '')"),
                   acc, picture);
    }
    // Picks one of two fixed statements; a column name other than "logo" reads the picture.
    QString designValue(qint64 acc, const QString &column)
    {
        const QString sql = column == QLatin1String("logo")
            ? QStringLiteral("SELECT logo FROM tblBankDetails WHERE AccAutokey = ?")
            : QStringLiteral("SELECT picture FROM tblBankDetails WHERE AccAutokey = ?");
        return con().scalar(sql, acc).toString();
    }
    // Only a path: init does not create the folder, so save has to make it before it can copy a
    // logo or a picture there.
    QString dataFolder() const { return m_files->filePath(QStringLiteral("data")); }
    // Plays the part of the file chooser. The file lies beside the data folder, not in it, so
    // source and copy are never the same file.
    QString picked(const QString &name, const QByteArray &bytes)
    {
        return writeFile(m_files->filePath(name), bytes);
    }

private Q_SLOTS:
    // The store is redirected before a test can read or write an option. The accounts get no rows
    // in tblBankSettings or tblBankDetails here; a test that needs them calls addRow and
    // addDesign.
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_files = std::make_unique<QTemporaryDir>();
        m_img.open(m_db->imagePath(), QString());
        m_accA = m_db->addAccount(m_db->firstCompany(), QStringLiteral("NBD"), QStringLiteral("National"),
                                  QStringLiteral("111"));
        m_accB = m_db->addAccount(m_db->firstCompany(), QStringLiteral("ADC"), QStringLiteral("Commercial"),
                                  QStringLiteral("222"));
        // These globals outlive a test, and storeAtOnce changes them, so they are put back by
        // hand.
        gTheme.clear();
        gShowImg = false;
    }
    // Connections go first and the folders they may use afterwards. The store is pointed away from
    // its temporary folder here, and that folder itself is removed when the next init replaces
    // m_store.
    void cleanup()
    {
        m_img.close();
        m_db.reset();
        m_files.reset();
        settings::setStoreFolder(QString());
    }

    void loadWithoutStoredOptions()
    {
        // The symbol is left empty so that load has to fall back to the store's default, "#".
        addRow(m_accA, QString());
        addDesign(m_accA, QStringLiteral("Yes"));
        const DialogState s = load(con(), m_accA);
        QVERIFY(s.hasRow);
        QCOMPARE(s.fontName, QStringLiteral("Tahoma"));
        QCOMPARE(s.fontStyle, QStringLiteral("Bold"));
        QCOMPARE(s.amtAlign, QStringLiteral("Right"));
        QCOMPARE(s.fractionBase, QStringLiteral("1000"));
        QCOMPARE(s.decName, QStringLiteral("Cents"));
        QCOMPARE(s.logo, QStringLiteral("No"));
        QCOMPARE(s.picture, QStringLiteral("Yes"));
        // The row holds text: block "1" reads as true, and lng "E" as international.
        QVERIFY(s.block);
        QVERIFY(s.international);
        QCOMPARE(s.ar1, QStringLiteral("a1"));
        QCOMPARE(s.ar2, QStringLiteral("a2"));
        QCOMPARE(s.curname, QStringLiteral("Dollars"));
        QCOMPARE(s.arr, QStringLiteral("arr text"));
        // Every option from the store's one default.
        QCOMPARE(s.symbol, QStringLiteral("#"));
        QCOMPARE(s.orientation, QStringLiteral("Portrait"));
        QCOMPARE(s.bar, QStringLiteral("Vertical"));
        QCOMPARE(s.theme, QStringLiteral("Olive"));
        QCOMPARE(s.noDays, QStringLiteral("3"));
        QCOMPARE(s.height, QStringLiteral("15"));
        // The row says "Old Printer", yet the box is empty: load takes the printer from the store
        // and not from the database.
        QCOMPARE(s.printer, QString());
        QCOMPARE(s.printer1, QString());
        QVERIFY(s.google);
        QVERIFY(s.days); // the reminder runs at start-up unless switched off
        QVERIFY(!s.ref && !s.balance && !s.showImage && !s.caps && !s.line2 && !s.ask);
    }

    // Each case puts one value into one column. The last column is what load must show and also
    // what save must then write back.
    void loadOutOfListValues_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("style outside the list") << "fontStyle" << "Heavy" << "";
        QTest::newRow("style in the list") << "fontStyle" << "BoldItalic" << "BoldItalic";
        QTest::newRow("alignment outside") << "amtAlign" << "Centre" << "";
        // The base differs from style and alignment: an unknown value becomes 100 rather than
        // empty, because amounts need some base.
        QTest::newRow("empty base keeps 100") << "ar" << "" << "100";
        QTest::newRow("odd base keeps 100") << "ar" << "10" << "100";
        QTest::newRow("words style A") << "lng" << "A" << "A";
        QTest::newRow("empty words style") << "lng" << "" << "E";
    }
    void loadOutOfListValues()
    {
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        addRow(m_accA, QStringLiteral("$"));
        // A column name cannot be bound as an SQL parameter, so it is put into the text; the names
        // come only from the table above.
        const QString sql = QStringLiteral("UPDATE tblBankSettings SET %1 = ? WHERE AccAutokey = ?").arg(column);
        con().exec(sql, stored, m_accA);
        const DialogState s = load(con(), m_accA);
        // The words style is a bool in the state, so it is turned back into its letter to compare
        // it with the table.
        const QString got = column == QLatin1String("fontStyle") ? s.fontStyle
            : column == QLatin1String("amtAlign")                ? s.amtAlign
            : column == QLatin1String("ar")                      ? s.fractionBase
                                              : (s.international ? QStringLiteral("E") : QStringLiteral("A"));
        QCOMPARE(got, shown);
        // Save stores what the box shows.
        QVERIFY(!save(s, con(), dataFolder()));
        const auto row = readRow(con(), m_accA);
        const QString saved = column == QLatin1String("fontStyle") ? row->fontStyle
            : column == QLatin1String("amtAlign")                  ? row->amtAlign
            : column == QLatin1String("ar")                        ? row->ar
                                                                   : row->lng;
        // Opening and saving without an edit thus changes a stored value that is outside its list:
        // "Heavy" becomes empty and base "10" becomes "100".
        QCOMPARE(saved, shown);
        QCOMPARE(row->orient, QStringLiteral("MM-dd-yyyy")); // not edited here
    }

    void storedOptionsOutsideTheirLists()
    {
        // The keys must be spelled as load and save use them, "Orintation" included.
        settings::save(QStringLiteral("Settings"), QStringLiteral("bar"), QStringLiteral("Diagonal"));
        settings::save(QStringLiteral("Settings"), QStringLiteral("theme"), QStringLiteral("Neon"));
        settings::save(QStringLiteral("settings"), QStringLiteral("nodays"), QStringLiteral("12"));
        settings::save(QStringLiteral("Settings"), QStringLiteral("Orintation"), QStringLiteral("Sideways"));
        const DialogState s = load(con(), 0);
        QCOMPARE(s.bar, QString());
        QCOMPARE(s.theme, QString());
        // Empty and not the default 3: the stored 12 was found and then refused because the list
        // does not offer it.
        QCOMPARE(s.noDays, QString());
        QCOMPARE(s.orientation, QStringLiteral("Sideways")); // the box takes typed text
    }

    void symbolIsTheAccountsOwn()
    {
        settings::save(QStringLiteral("Settings"), QStringLiteral("blockSymbol"), QStringLiteral("AED"));
        addRow(m_accA, QStringLiteral("$"));
        // B has no symbol of its own and takes the one in the store, AED. The order is the
        // account's row, then the store, then the default.
        addRow(m_accB, QString());
        QCOMPARE(load(con(), m_accA).symbol, QStringLiteral("$"));
        QCOMPARE(load(con(), m_accB).symbol, QStringLiteral("AED")); // none of its own

        // Saving B with its shown symbol leaves A's alone.
        DialogState b = load(con(), m_accB);
        b.symbol = QStringLiteral("SAR");
        QVERIFY(!save(b, con(), dataFolder()));
        QCOMPARE(readRow(con(), m_accA)->symbol, QStringLiteral("$"));
        QCOMPARE(readRow(con(), m_accB)->symbol, QStringLiteral("SAR"));
        QCOMPARE(load(con(), m_accA).symbol, QStringLiteral("$"));
        // Save writes the symbol to the store as well as to the row. SAR is now what an account
        // without its own symbol would show, while A still shows its "$".
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("blockSymbol")), QStringLiteral("SAR"));
    }

    void saveWritesTheAccountsRowAndTheOptions()
    {
        addRow(m_accA, QStringLiteral("$"));
        addRow(m_accB, QStringLiteral("#"));
        // Taken before the save, to prove afterwards that no field of B's row has moved.
        const auto rowB = readRow(con(), m_accB);
        DialogState s = load(con(), m_accA);
        s.fontName = QStringLiteral("Liberation Serif");
        s.fontStyle = QStringLiteral("Italic");
        s.decName = QStringLiteral("Fils");
        s.amtAlign = QStringLiteral("Left");
        s.fractionBase = QStringLiteral("100");
        s.block = false;
        // The blanks around the Arabic words belong to the value and must come back untrimmed.
        s.ar1 = QStringLiteral(" دينار ");
        s.ar2 = QStringLiteral(" فلس");
        s.printer = QStringLiteral("Office Laser");
        s.printer1 = QStringLiteral("Voucher Jet");
        s.orientation = QStringLiteral("Landscape Center");
        s.bar = QStringLiteral("Horizontal");
        s.caps = true;
        s.line2 = true;
        s.height = QStringLiteral("22");
        QVERIFY(!save(s, con(), dataFolder()));

        // The values follow the order of the fields in SettingsRow, which is not the column order
        // used in addRow: orient comes last. A field added in the middle has to be added here at
        // the same place.
        SettingsRow expected{QStringLiteral("Liberation Serif"), QStringLiteral("Italic"),
                             QStringLiteral("Office Laser"), QStringLiteral("Fils"), QStringLiteral("No"),
                             QStringLiteral("Left"), QStringLiteral("E"), QStringLiteral("100"),
                             QStringLiteral("arr text"), QStringLiteral("$"), QStringLiteral("Dollars"),
                             QStringLiteral("0"), QStringLiteral(" دينار "), QStringLiteral(" فلس"),
                             QStringLiteral("MM-dd-yyyy")};
        QCOMPARE(*readRow(con(), m_accA), expected);
        QCOMPARE(*readRow(con(), m_accB), *rowB); // the other account is untouched

        // Options kept per account use the option's name as the section and the account key as the
        // name within it, as line2 and height do below.
        const QString a = QString::number(m_accA);
        // Section, key and value. Switches are stored as "1" or "0", and one that is off is
        // written too, as "ask" shows.
        const QList<StoreValue> stored = {
            {"sec", "ask", "0"},           {"Settings", "Printer", "Office Laser"},
            {"Settings", "Printer1", "Voucher Jet"}, {"Settings", "Orintation", "Landscape Center"},
            {"Settings", "blockSymbol", "$"}, {"Settings", "bar", "Horizontal"},
            {"line2", a, "1"},             {"height", a, "22"},
            {"Settings", "caps", "1"},
        };
        for (const StoreValue &v : stored)
            QCOMPARE(settings::read(v.section, v.key), v.value);
        // Nothing was written for B, so its line2 still reads as the default.
        QCOMPARE(settings::read(QStringLiteral("line2"), QString::number(m_accB)), QStringLiteral("0"));
    }

    void noAccountTouchesNoRow()
    {
        // The template row carries account key 0; the dialog without an account
        // must neither show nor overwrite it.
        const auto before = con().scalar(QStringLiteral("SELECT fontName || logo || ar FROM tblBankSettings "
                                                        "WHERE BSAutokey = 1")).toString();
        DialogState s = load(con(), 0);
        QVERIFY(!s.hasRow);
        QCOMPARE(s.fontName, QString());
        QCOMPARE(s.fractionBase, QStringLiteral("100"));
        QVERIFY(s.international);
        s.fontName = QStringLiteral("Changed");
        // Without an account the options kept per account are still saved, under key 0, as the
        // checks at the end show.
        s.line2 = true;
        s.height = QStringLiteral("18");
        s.printer = QStringLiteral("P1");
        QVERIFY(!save(s, con(), dataFolder()));
        QCOMPARE(con().scalar(QStringLiteral("SELECT fontName || logo || ar FROM tblBankSettings "
                                             "WHERE BSAutokey = 1")).toString(), before);
        QCOMPARE(settings::read(QStringLiteral("line2"), QStringLiteral("0")), QStringLiteral("1"));
        QCOMPARE(settings::read(QStringLiteral("height"), QStringLiteral("0")), QStringLiteral("18"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")), QStringLiteral("P1"));
    }

    void accountWithoutRowKeepsNone()
    {
        DialogState s = load(con(), m_accA);
        QVERIFY(!s.hasRow);
        // Choosing a file sets both fields: the box shows the path, and pickedLogo remembers it as
        // the file to copy.
        s.pickedLogo = s.logo = picked(QStringLiteral("logo.jpg"), "LOGO");
        s.height = QStringLiteral("20");
        QVERIFY(!save(s, con(), dataFolder()));
        // Save updates an existing row but does not create one. Without a row the logo is not
        // copied either, yet the options still reach the store.
        QVERIFY(!readRow(con(), m_accA));
        QVERIFY(!QFile::exists(logoFile(dataFolder(), m_accA)));
        QCOMPARE(settings::read(QStringLiteral("height"), QString::number(m_accA)), QStringLiteral("20"));
    }

    // The second column says whether the text reads as a number. "$5" does and "$" alone does not;
    // a sign, a thousands comma and an exponent are accepted as well.
    void guards_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("digit") << "5" << true;
        QTest::newRow("blanks around") << " 15 " << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("sign") << "-3" << true;
        QTest::newRow("thousands") << "1,000" << true;
        QTest::newRow("currency") << "$5" << true;
        QTest::newRow("exponent") << "1e3" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hash") << "#" << false;
        QTest::newRow("dollar alone") << "$" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("digits and letters") << "12a" << false;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("arabic") << QStringLiteral("ريال") << false;
    }
    // The two guards use the same test in opposite directions. A symbol that reads as a number is
    // emptied, so "5" becomes "". A height that does not is replaced by 15, while " 15 " is
    // returned with its blanks.
    void guards()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(readsAsNumber(text), number);
        QCOMPARE(guardSymbol(text), number ? QString() : text);
        QCOMPARE(guardHeight(text), number ? text : QStringLiteral("15"));
    }

    // Save applies the guards itself and does not rely on the dialog having done so. The symbol is
    // emptied in both places it is written to, the row and the store.
    void saveAppliesTheGuards()
    {
        addRow(m_accA, QStringLiteral("$"));
        DialogState s = load(con(), m_accA);
        s.symbol = QStringLiteral("5");
        s.height = QStringLiteral("abc");
        QVERIFY(!save(s, con(), dataFolder()));
        QCOMPARE(readRow(con(), m_accA)->symbol, QString());
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("blockSymbol")), QString());
        QCOMPARE(settings::read(QStringLiteral("height"), QString::number(m_accA)), QStringLiteral("15"));
    }

    // A file is copied only if it was picked and is still shown in the box. A "Yes" that was
    // loaded stays "Yes" without a copy, and any other text here is stored as "No".
    void logoDecision_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("box");   // "@" : the file picked here
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("copied");
        QTest::newRow("picked") << "No" << "@" << "Yes" << true;
        QTest::newRow("picked over Yes") << "Yes" << "@" << "Yes" << true;
        QTest::newRow("loaded Yes kept") << "Yes" << "Yes" << "Yes" << false;
        QTest::newRow("Yes cleared with Del") << "Yes" << "None" << "No" << false;
        QTest::newRow("picked then cleared") << "No" << "None" << "No" << false;
        QTest::newRow("loaded None") << "None" << "None" << "No" << false;
        QTest::newRow("loaded No") << "No" << "No" << "No" << false;
        QTest::newRow("loaded empty") << "" << "" << "No" << false;
    }
    void logoDecision()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, box);
        QFETCH(QString, stored);
        QFETCH(bool, copied);
        addRow(m_accA, QStringLiteral("$"), loaded);
        addDesign(m_accA, QString());
        DialogState s = load(con(), m_accA);
        QCOMPARE(s.logo, loaded);
        const QString file = picked(QStringLiteral("my.logo.jpg"), "NEW LOGO BYTES");
        if (box == QLatin1String("@")) {
            s.logo = s.pickedLogo = file;
        } else {
            // Leaves pickedLogo set although the box now says otherwise. Save must go by the box,
            // or a logo the user has just cleared would be copied after all.
            if (box != loaded)
                s.pickedLogo = file; // picked, then cleared
            s.logo = box;
        }
        QVERIFY(!save(s, con(), dataFolder()));
        QCOMPARE(readRow(con(), m_accA)->logo, stored);
        const QString target = logoFile(dataFolder(), m_accA);
        QCOMPARE(QFile::exists(target), copied);
        if (copied) {
            QCOMPARE(readFile(target), QByteArray("NEW LOGO BYTES"));
            // The design row is marked only when a file is copied. In the other cases it keeps the
            // empty value from addDesign, even when the settings row says "Yes".
            QCOMPARE(designValue(m_accA, QStringLiteral("logo")), QStringLiteral("Yes"));
        } else {
            QCOMPARE(designValue(m_accA, QStringLiteral("logo")), QString());
        }
    }

    void logoReplacesTheOlderFile()
    {
        addRow(m_accA, QStringLiteral("$"), QStringLiteral("Yes"));
        // writeFile does not create folders, so the place for the older logo has to be made first.
        QDir().mkpath(QDir(dataFolder()).filePath(QStringLiteral("Files/Logo")));
        writeFile(logoFile(dataFolder(), m_accA), "OLD");
        DialogState s = load(con(), m_accA);
        // QFile::copy does not overwrite an existing file, so a bare copy would fail here and
        // leave "OLD". The picked .png still ends up under the account's .jpg name, because the
        // target depends on the account alone.
        s.logo = s.pickedLogo = picked(QStringLiteral("new.png"), "NEW");
        QVERIFY(!save(s, con(), dataFolder()));
        QCOMPARE(readFile(logoFile(dataFolder(), m_accA)), QByteArray("NEW"));
        QCOMPARE(logoFile(dataFolder(), m_accA),
                 QDir(dataFolder()).filePath(QStringLiteral("Files/Logo/%1.jpg").arg(m_accA)));
    }

    // Follows the logo's pattern, but the flag is kept in the design row. The last case shows a
    // difference: an old path in the column counts as a picture and becomes "Yes", though nothing
    // is copied.
    void pictureDecision_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("box"); // "@": the file picked here
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("copied");
        QTest::newRow("picked") << "No" << "@" << "Yes" << true;
        QTest::newRow("loaded Yes left alone") << "Yes" << "Yes" << "Yes" << false;
        QTest::newRow("deleted with Del") << "Yes" << "None" << "No" << false;
        QTest::newRow("loaded No") << "No" << "No" << "No" << false;
        QTest::newRow("loaded empty") << "" << "" << "No" << false;
        // A stored path never chooses a file to copy.
        QTest::newRow("stored path") << "C:\\pics\\leaf.jpg" << "C:\\pics\\leaf.jpg" << "Yes" << false;
    }
    void pictureDecision()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, box);
        QFETCH(QString, flag);
        QFETCH(bool, copied);
        addRow(m_accA, QStringLiteral("$"));
        addDesign(m_accA, loaded);
        DialogState s = load(con(), m_accA);
        QCOMPARE(s.picture, loaded);
        // Only the picked case sets pickedPicture. The others change nothing but the box, so no
        // file may appear in the data folder.
        if (box == QLatin1String("@"))
            s.picture = s.pickedPicture = picked(QStringLiteral("leaf.bmp"), "LEAF");
        else
            s.picture = box;
        QVERIFY(!save(s, con(), dataFolder()));
        QCOMPARE(designValue(m_accA, QStringLiteral("picture")), flag);
        const QString copy = chequeCopyFile(dataFolder(), m_accA);
        QCOMPARE(QFile::exists(copy), copied);
        if (copied)
            QCOMPARE(readFile(copy), QByteArray("LEAF"));
    }

    // Each case breaks a different step: writing the database, making the target folder, and
    // reading the source file.
    void failingSaveStoresNothing_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("text"); // %1: the file it names
        QTest::newRow("design row refused") << 0 << "The settings could not be saved in the database %1.";
        QTest::newRow("logo folder cannot be made") << 1 << "The logo could not be copied into the data folder as %1.";
        QTest::newRow("picked logo gone") << 2 << "The logo file %1 could not be read.";
    }
    void failingSaveStoresNothing()
    {
        QFETCH(int, failure);
        addRow(m_accA, QStringLiteral("$"));
        addDesign(m_accA, QStringLiteral("No"));
        const auto before = readRow(con(), m_accA);
        DialogState s = load(con(), m_accA);
        s.fontName = QStringLiteral("Changed");
        s.printer = QStringLiteral("New Printer");
        s.logo = s.pickedLogo = picked(QStringLiteral("logo.jpg"), "L");
        QString folder = dataFolder();
        // The trigger lets the settings row be written but refuses the design row. RAISE(ABORT)
        // undoes only the statement that failed, so save has to take back its earlier change
        // itself.
        if (failure == 0)
            con().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblBankDetails "
                                         "BEGIN SELECT RAISE(ABORT, 'design row locked'); END"));
        // A plain file stands where the data folder should be, so no folder can be created below
        // it.
        if (failure == 1)
            folder = writeFile(m_files->filePath(QStringLiteral("plainfile")), "x"); // not a folder
        // The file disappears between picking and saving.
        if (failure == 2)
            QFile::remove(s.pickedLogo);

        const auto error = save(s, con(), folder);
        QVERIFY(error);
        QFETCH(QString, text);
        // The message names the file that failed: the database, the copy to be made or the picked
        // source, in the order of the cases.
        const QString file = failure == 0 ? con().path() : failure == 1 ? logoFile(folder, m_accA) : s.pickedLogo;
        QVERIFY(!file.isEmpty());
        QCOMPARE(error->text, text.arg(QDir::toNativeSeparators(file)));
        // What failed says why, in the details only.
        QVERIFY(!error->detail.isEmpty());
        if (failure == 0)
            QVERIFY(error->detail.contains(QStringLiteral("design row locked")));
        // Whichever step failed, the row is unchanged, no logo file is left behind and the new
        // printer has not reached the store.
        QCOMPARE(*readRow(con(), m_accA), *before);
        QVERIFY(!QFile::exists(logoFile(folder, m_accA)));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Printer")), QString());
    }

    // Pictures go straight into the image database, one per account, with no call to save.
    // storedPicture returns no value when there is none, which is different from a picture of zero
    // bytes.
    void pictureStoredReplacedAndDeleted()
    {
        QVERIFY(!storedPicture(m_img, m_accA));
        QVERIFY(!pickPicture(con(), m_img, m_accA, picked(QStringLiteral("one.jpg"), "FIRST")));
        QVERIFY(!pickPicture(con(), m_img, m_accB, picked(QStringLiteral("other.gif"), "OTHER")));
        // The length is given because a byte array built from a bare literal would end at the zero
        // byte and hold 2 bytes instead of 7. The picture has to be stored as binary data, not as
        // text.
        QVERIFY(!pickPicture(con(), m_img, m_accA, picked(QStringLiteral("two.bmp"), QByteArray("SE\0COND", 7))));
        // Picking again replaces the account's picture: one row remains after two picks.
        QCOMPARE(m_img.scalar(QStringLiteral("SELECT count(*) FROM tblimg WHERE bankautokey = ?"), m_accA)
                     .toLongLong(),
                 1);
        QCOMPARE(*storedPicture(m_img, m_accA), QByteArray("SE\0COND", 7));

        // A file that cannot be read leaves the stored picture alone.
        const auto error = pickPicture(con(), m_img, m_accA, m_files->filePath(QStringLiteral("missing.jpg")));
        QVERIFY(error && !error->detail.isEmpty());
        QCOMPARE(*storedPicture(m_img, m_accA), QByteArray("SE\0COND", 7));
        // So does an image database that refuses it; its words go to the details.
        m_img.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblimg "
                                     "BEGIN SELECT RAISE(ABORT, 'picture row locked'); END"));
        // The trigger fires on UPDATE only, so this also shows that replacing a picture updates
        // the existing row. The message to the user leaves out the database's wording.
        const auto refused = pickPicture(con(), m_img, m_accA, picked(QStringLiteral("three.jpg"), "THIRD"));
        QVERIFY(refused && !refused->text.contains(QStringLiteral("locked")));
        QVERIFY(refused->detail.contains(QStringLiteral("picture row locked")));
        QCOMPARE(*storedPicture(m_img, m_accA), QByteArray("SE\0COND", 7));
        // Without this the next pick would be refused as well.
        m_img.execute(QStringLiteral("DROP TRIGGER refuse"));

        // An empty file is an empty picture, not a missing one.
        QVERIFY(!pickPicture(con(), m_img, m_accA, picked(QStringLiteral("empty.jpg"), QByteArray())));
        QVERIFY(storedPicture(m_img, m_accA));
        QCOMPARE(storedPicture(m_img, m_accA)->size(), 0);

        deletePicture(m_img, m_accA);
        QVERIFY(!storedPicture(m_img, m_accA));
        // Deleting goes by account, so B's picture is still there.
        QCOMPARE(*storedPicture(m_img, m_accB), QByteArray("OTHER"));
    }

    // These options are written as soon as they are changed. Theme and ShowImage also set the
    // globals gTheme and gShowImg, so that running code sees the new value without reading the
    // store.
    void optionsStoredAtOnce()
    {
        storeAtOnce(AtOnce::Theme, QStringLiteral("Sky"));
        QCOMPARE(gTheme, QStringLiteral("Sky"));
        storeAtOnce(AtOnce::ShowImage, QStringLiteral("1"));
        QVERIFY(gShowImg);
        storeAtOnce(AtOnce::Ref, QStringLiteral("1"));
        storeAtOnce(AtOnce::Google, QStringLiteral("0"));
        storeAtOnce(AtOnce::Days, QStringLiteral("0"));
        storeAtOnce(AtOnce::NoDays, QStringLiteral("7"));
        storeAtOnce(AtOnce::Balance, QStringLiteral("1"));
        // Read back as the other windows spell the names.
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("Ref")), QStringLiteral("1"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("google")), QStringLiteral("0"));
        QCOMPARE(settings::read(QStringLiteral("Settings"), QStringLiteral("noDays")), QStringLiteral("7"));
        // ShowImage is kept apart from the Settings section, under "Show" and "img", so it is read
        // through the other function.
        QCOMPARE(settings::ReadRegistryValue(QStringLiteral("Vellumo"), QStringLiteral("Show"),
                                             QStringLiteral("img"), QVariant()),
                 QStringLiteral("1"));
        // load must find the values where storeAtOnce put them, even with no account chosen.
        const DialogState s = load(con(), 0);
        QVERIFY(s.ref && !s.google && !s.days && s.balance && s.showImage);
        QCOMPARE(s.noDays, QStringLiteral("7"));
        QCOMPARE(s.theme, QStringLiteral("Sky"));
        storeAtOnce(AtOnce::ShowImage, QStringLiteral("0"));
        QVERIFY(!gShowImg);
    }

    void previews_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Normal") << "Normal" << false << false;
        QTest::newRow("Bold") << "Bold" << true << false;
        QTest::newRow("Italic") << "Italic" << false << true;
        QTest::newRow("BoldItalic") << "BoldItalic" << true << true;
        // A style that matches none of the four names exactly is previewed as both bold and
        // italic. That covers the empty text and "bold" in lower case.
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("other case") << "bold" << true << true;
    }
    void previews()
    {
        QFETCH(QString, style);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QCOMPARE(previewStyle(style).bold, bold);
        QCOMPARE(previewStyle(style).italic, italic);
    }

    void alignmentAndHints()
    {
        QCOMPARE(alignPreview(QStringLiteral("Left")).text, QStringLiteral("123.00"));
        QVERIFY(!alignPreview(QStringLiteral("Left")).separatorVisible);
        // An empty alignment is previewed like "Right". The text then has blanks where the point
        // would be, and the separator is shown separately.
        for (const QString &a : {QStringLiteral("Right"), QString()}) {
            QCOMPARE(alignPreview(a).text, QStringLiteral("    123  00"));
            QVERIFY(alignPreview(a).separatorVisible);
        }
        QCOMPARE(feedHint(QStringLiteral("Landscape")), FeedHint::Landscape);
        QCOMPARE(feedHint(QStringLiteral("Landscape Center")), FeedHint::LandscapeCenter);
        // The whole text has to match: this one ends in "Landscape Center" but gets the general
        // hint.
        QCOMPARE(feedHint(QStringLiteral("Ex-Landscape Center")), FeedHint::Other);
        QCOMPARE(feedHint(QStringLiteral("Portrait")), FeedHint::Other);
        QCOMPARE(hintText(FeedHint::Other), QStringLiteral("Canon Inkjet Printers\n"));
        QVERIFY(hintText(FeedHint::Landscape).startsWith(QStringLiteral("HP Deskjet Printers, Canon Inkjet Printer\n")));
    }

    void lists()
    {
        // With no printers the list holds one placeholder line instead of being empty.
        QCOMPARE(printerList({}), QStringList{QStringLiteral("(No Printer Installed)")});
        // Printers keep the order in which they were given; B stays before A.
        QCOMPARE(printerList({QStringLiteral("B"), QStringLiteral("A")}),
                 (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
        // The bracketed suffix is cut off before duplicates are dropped, so the two Nimbus Sans
        // entries become one, as do the two Tahoma ones, and seven names become five. Sorting
        // ignores case, or "arial" would come last.
        QCOMPARE(fontList({QStringLiteral("Tahoma"), QStringLiteral("arial"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans [UKWN]"),
                           QStringLiteral("Nimbus Sans [URW]"), QStringLiteral("Noto Sans [GOOG]")}),
                 (QStringList{QStringLiteral("arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("Noto Sans"), QStringLiteral("Tahoma")}));
        // The position in this list matters, and so do the blanks around the name.
        QCOMPARE(arabicCurrencyNames().at(2), QStringLiteral(" دينار "));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file and
// not in a header.
VELLUMO_TEST(TstAccountSettings)
#include "TstAccountSettings.moc"
