/*
 * Checks the reading of accounts, design and settings rows, and stored pictures. Each slot builds
 * its own FixtureDb, adds the rows it needs and then queries them, so no slot relies on rows left
 * by another. Pictures are read over a separate connection, opened on the fixture's image path.
 */
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/entry/EntryData.h"

#include <QColor>
#include <QTest>

using namespace entry;

class TstEntryData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The "Select Bank" items: the company's active accounts with a design,
    // by display key whatever its letter case; nothing of other companies.
    void designedAccountsOfTheCompany()
    {
        FixtureDb fx;
        auto &con = fx.con();
        const qint64 comp = fx.firstCompany();
        const qint64 other = fx.addCompany("Other Co");
        // Added out of order and in mixed case, so neither insertion order nor a plain character
        // comparison, which puts ZETA before alpha, yields the expected list.
        const qint64 zeta = fx.addAccount(comp, "ZETA", "Zeta Bank", "9");
        const qint64 alpha = fx.addAccount(comp, "alpha", "Alpha Bank", "1");
        const qint64 beta = fx.addAccount(comp, "Beta", "Beta Bank", "2");
        const qint64 noDesign = fx.addAccount(comp, "Aaa", "No Design", "3");
        const qint64 inactive = fx.addAccount(comp, "Abc", "Closed", "4", "0");
        const qint64 foreign = fx.addAccount(other, "Alpha", "Other", "1");
        // Every account but noDesign gets a design, so each of the three left out of the list
        // fails on one condition alone: no design, inactive, or another company.
        for (qint64 acc : {zeta, alpha, beta, inactive, foreign})
            entryfixture::addDesign(con, acc);
        Q_UNUSED(noDesign);

        const QList<AccountItem> items = designedAccounts(con, comp);
        QCOMPARE(items, (QList<AccountItem>{{alpha, "alpha-1"}, {beta, "Beta-2"}, {zeta, "ZETA-9"}}));
        QCOMPARE(designedAccounts(con, 0), QList<AccountItem>{});
    }

    void lookUpsStayInTheCompany()
    {
        FixtureDb fx;
        auto &con = fx.con();
        const qint64 other = fx.addCompany("Other Co");
        const qint64 foreign = fx.addAccount(other, "CITY", "City Bank", "7");
        const qint64 own = fx.addAccount(fx.firstCompany(), "CITY", "City Bank", "7");
        // Both companies own a CITY-7, so the company argument decides which key comes back; the
        // lower-case text shows that letter case does not matter.
        QCOMPARE(accountKeyInCompany(con, "city-7", fx.firstCompany()), own);
        QCOMPARE(accountKeyInCompany(con, "CITY-7", other), foreign);
        QCOMPARE(accountKeyInCompany(con, "CITY-7", 999), qint64(0));
        QCOMPARE(bankAccNoOf(con, own), QString("City Bank (7)"));
        QCOMPARE(bankAccNoOf(con, 0), QString("Not Found"));
    }

    void designAndSettingsRows()
    {
        FixtureDb fx;
        auto &con = fx.con();
        const qint64 acc = fx.addAccount(fx.firstCompany(), "CITY", "City Bank", "7");
        QVERIFY(!readDesign(con, acc));
        QVERIFY(!readBankSettings(con, acc));
        // The pairs set single columns and the rest come from the fixture, such as the date's left
        // of 7320 below. A null QVariant must read back as an empty optional.
        entryfixture::addDesign(con, acc, {{"amtLeft", 6000}, {"cno", "77"}, {"dateTop", QVariant()}});
        entryfixture::addSettings(con, acc, {{"fontStyle", "Bold"}, {"ar1", QVariant()}});
        const auto d = readDesign(con, acc);
        QVERIFY(d);
        QCOMPARE(d->accAutokey, acc);
        QCOMPARE(d->amount.left, std::optional<int>(6000));
        // The stored 77 is padded to six digits on reading.
        QCOMPARE(d->cno, std::optional<QString>("000077"));
        QVERIFY(!d->date.top);
        QCOMPARE(d->date.left, std::optional<int>(7320));
        const auto s = readBankSettings(con, acc);
        QVERIFY(s);
        QCOMPARE(s->fontStyle, std::optional<QString>("Bold"));
        QVERIFY(!s->ar1);
        // An empty text is a value and stays distinct from the missing ar1 above.
        QCOMPARE(s->ar2, std::optional<QString>(""));
        const auto t = readTemplateSettings(con);
        QVERIFY(t);
        QCOMPARE(t->fontName, std::optional<QString>("Arial"));
        QCOMPARE(t->symbol, std::optional<QString>("#"));
    }

    void pictureBytes()
    {
        FixtureDb fx;
        db::Connection img;
        img.open(fx.imagePath(), QString());
        QVERIFY(!bankImageBytes(img, 3));
        const QByteArray bytes = entryfixture::pictureBytes(4, 2, Qt::red);
        // Written after img was opened and had already missed once, so the next read must see the
        // new row.
        entryfixture::addImage(fx.imagePath(), 3, bytes);
        QCOMPARE(bankImageBytes(img, 3), std::optional<QByteArray>(bytes));
    }
};

VELLUMO_TEST(TstEntryData)
#include "TstEntryData.moc"
