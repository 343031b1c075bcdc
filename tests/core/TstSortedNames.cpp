#include "TestRegistry.h"
#include "core/SortedNames.h"

#include "platform/db/Connection.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <unicode/uloc.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <thread>

class TstSortedNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order of a sorted list: letter case ignored, equal names in the
    // order given (as each added name goes after its equals).
    void sorted_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("case ignored") << QStringList{"beta", "Alpha", "BETA", "alpha", "Gamma"}
                                      << QStringList{"Alpha", "alpha", "beta", "BETA", "Gamma"};
        QTest::newRow("equals keep the order given") << QStringList{"ZED", "acme", "Zed", "ACME", "zed"}
                                                     << QStringList{"acme", "ACME", "ZED", "Zed", "zed"};
        // A letter with an accent stands beside its base letter, whatever
        // its case; the accent decides only between names alike but for it.
        QTest::newRow("accents beside their letters")
            << QStringList{QStringLiteral("Ödön"), QStringLiteral("émile"), QStringLiteral("ÉMILE"), "Zoe", "adam",
                           "Emile", "emilf", QStringLiteral("Ola")}
            << QStringList{"adam", "Emile", QStringLiteral("émile"), QStringLiteral("ÉMILE"), "emilf",
                           QStringLiteral("Ödön"), QStringLiteral("Ola"), "Zoe"};
        // Scripts in the root order: Latin, Greek, Cyrillic, Arabic.
        QTest::newRow("scripts") << QStringList{QStringLiteral("محمد"), QStringLiteral("Ярослав"), "zed",
                                                QStringLiteral("Ωmega"), QStringLiteral("ярослав"), "Adam"}
                                 << QStringList{"Adam", "zed", QStringLiteral("Ωmega"), QStringLiteral("Ярослав"),
                                                QStringLiteral("ярослав"), QStringLiteral("محمد")};
        // Blanks and punctuation before digits, digits before letters.
        QTest::newRow("blanks, signs and digits") << QStringList{"A1", "A B", "Ab", "A-C", "A_B", "A9"}
                                                  << QStringList{"A B", "A_B", "A-C", "A1", "A9", "Ab"};
        // "é" as one character and as "e" with its accent is one name.
        QTest::newRow("composed or not") << QStringList{QStringLiteral("e\u0301mile"), "emile",
                                                        QStringLiteral("\u00e9mile"), "Emile"}
                                         << QStringList{"emile", "Emile", QStringLiteral("e\u0301mile"),
                                                        QStringLiteral("\u00e9mile")};
        QTest::newRow("a prefix stands first") << QStringList{"Acme Ltd", "ACME", "Acm"}
                                               << QStringList{"Acm", "ACME", "Acme Ltd"};
        // The Kelvin sign is a K and the long s an s but for an accent's
        // difference: each stands among the ASCII letters, here after an
        // ASCII letter that sorts behind it, at the start and after sixteen
        // shared characters.
        QTest::newRow("letters that fold to ASCII")
            << QStringList{"Sam", QStringLiteral("\u212Aim"), "Moss", QStringLiteral("Mo\u017Fes")}
            << QStringList{QStringLiteral("\u212Aim"), QStringLiteral("Mo\u017Fes"), "Moss", "Sam"};
        QTest::newRow("folding to ASCII after sixteen characters")
            << QStringList{"Al Futtaim Trading Zeta", QStringLiteral("Al Futtaim Trading \u212Aappa"),
                           "Al Futtaim Trading Tau", QStringLiteral("AL FUTTAIM TRADING \u017Figma")}
            << QStringList{QStringLiteral("Al Futtaim Trading \u212Aappa"),
                           QStringLiteral("AL FUTTAIM TRADING \u017Figma"), "Al Futtaim Trading Tau",
                           "Al Futtaim Trading Zeta"};
    }
    void sorted()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, sorted);
        QCOMPARE(names::sortedIgnoringCase(given), sorted);
        QVERIFY(names::isSortedIgnoringCase(sorted));
    }

    // The payees of a clerk anywhere sort alike under every locale of the
    // desktop (its language, its collation, the collation library's default):
    // Émile among the E's, Ödön among the O's, Latin names before Cyrillic
    // and Arabic ones. Each locale sorts in a thread of its own, which sets
    // up its comparison anew under that locale.
    void sameUnderEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"C", "en_US", "de_DE", "fr_FR", "sv_SE", "tr_TR", "ru_RU", "ar_AE"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void sameUnderEveryLocale()
    {
        QFETCH(QString, locale);
        const QStringList given{"Zed", QStringLiteral("Émile"), "eve", QStringLiteral("محمد"), "Ola",
                                QStringLiteral("Zoë"), "Adam", QStringLiteral("Ödön"), QStringLiteral("Ярослав"),
                                QStringLiteral("ÖDÖN"), "EVE"};
        const QStringList expected{"Adam", QStringLiteral("Émile"), "eve", "EVE", QStringLiteral("Ödön"),
                                   QStringLiteral("ÖDÖN"), "Ola", "Zed", QStringLiteral("Zoë"),
                                   QStringLiteral("Ярослав"), QStringLiteral("محمد")};
        const QLocale qtBefore;
        const std::string icuBefore = uloc_getDefault();
        const QByteArray cBefore = setlocale(LC_ALL, nullptr);
        const auto restore = qScopeGuard([&] {
            QLocale::setDefault(qtBefore);
            UErrorCode status = U_ZERO_ERROR;
            uloc_setDefault(icuBefore.c_str(), &status);
            setlocale(LC_ALL, cBefore.constData());
        });
        QLocale::setDefault(QLocale(locale));
        UErrorCode status = U_ZERO_ERROR;
        uloc_setDefault(locale.toLatin1().constData(), &status);
        QVERIFY(U_SUCCESS(status));
        setlocale(LC_ALL, (locale + QStringLiteral(".UTF-8")).toLatin1().constData()); // where it is installed

        QStringList sorted, inserted;
        bool ordered = false;
        std::thread([&] {
            sorted = names::sortedIgnoringCase(given);
            ordered = names::isSortedIgnoringCase(expected);
            // One by one, as a box adds its names.
            for (const QString &n : given)
                inserted.insert(std::upper_bound(inserted.cbegin(), inserted.cend(), n, names::lessIgnoringCase)
                                    - inserted.cbegin(),
                                n);
        }).join();
        QCOMPARE(sorted, expected);
        QVERIFY(ordered);
        QCOMPARE(inserted, expected);
    }

    // The names the lists take for one name are the names the database's
    // NOCASE_U takes for one: they differ in letter case or in another way
    // of the third level (the Kelvin sign for K), never in an accent or in a
    // letter the collation tells apart at the second level as it tells an
    // accent (the long s from s, "ß" from "ss").
    void sameNamesAsTheDatabase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("case") << QStringLiteral("émile") << QStringLiteral("ÉMILE") << true;
        QTest::newRow("accent") << QStringLiteral("Émile") << "Emile" << false;
        QTest::newRow("another accent") << QStringLiteral("Ödön") << QStringLiteral("Odön") << false;
        QTest::newRow("Kelvin sign") << QStringLiteral("\u212Aelvin Supplies") << "KELVIN SUPPLIES" << true;
        QTest::newRow("long s") << QStringLiteral("Ma\u017Fter Builders") << "master builders" << false;
        QTest::newRow("sharp s") << QStringLiteral("Straße") << "STRASSE" << false;
        QTest::newRow("composed or not") << QStringLiteral("\u00c9mile") << QStringLiteral("e\u0301mile") << true;
        QTest::newRow("Cyrillic case") << QStringLiteral("Ярослав") << QStringLiteral("ЯРОСЛАВ") << true;
        QTest::newRow("Cyrillic yo") << QStringLiteral("Фёдор") << QStringLiteral("Федор") << false;
        QTest::newRow("blank") << "Acme Ltd" << "AcmeLtd" << false;
        QTest::newRow("a prefix") << "Acme" << "Acme Ltd" << false;
    }
    void sameNamesAsTheDatabase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(!names::lessIgnoringCase(a, b) && !names::lessIgnoringCase(b, a), same);
        // Equal names keep the order given, either way round.
        QCOMPARE(names::sortedIgnoringCase({a, b}) == QStringList({a, b})
                     && names::sortedIgnoringCase({b, a}) == QStringList({b, a}),
                 same);
        QTemporaryDir dir;
        db::Connection con;
        con.open(dir.filePath(QStringLiteral("n.db")), QString(), db::Connection::Mode::CreateIfMissing);
        con.execute(QStringLiteral("create table p (name text)"));
        con.exec(QStringLiteral("insert into p values (?)"), a);
        QCOMPARE(con.scalar(QStringLiteral("select count(*) from p where name = ? collate NOCASE_U"), b).toInt(),
                 same ? 1 : 0);
    }

    // Names of ASCII letters alone and others, mixed, with equals in every
    // letter case and symbols between the letters, short and after long
    // beginnings they share: the same order as sorting with the comparison
    // itself.
    void sortedAsTheComparison()
    {
        const QStringList parts{"a", "A", "b", "Z", "z", "[", "_", "`", "@", "0", " ", QString(QChar(0)),
                                QStringLiteral("é"), QStringLiteral("É"), QStringLiteral("ß"),
                                QStringLiteral("\u00ff"), QStringLiteral("\u212A"), QStringLiteral("\u017F"),
                                QString(QChar(0xD83D)) + QChar(0xDE00)};
        const QStringList beginnings{"",
                                     "",
                                     "Al Futtaim Tradi", // sixteen characters
                                     "AL FUTTAIM TRADI",
                                     "Al Futtaim Trading",
                                     "al futtaim",
                                     QStringLiteral("Al Futtaim Trädin")};
        QStringList given;
        quint32 seed = 12345;
        for (int i = 0; i < 3000; ++i) {
            seed = seed * 1103515245u + 12345u;
            QString name = beginnings.at(int((seed >> 8) % quint32(beginnings.size())));
            const int length = int((seed >> 16) % 4); // the high bits: the low ones repeat
            for (int c = 0; c < length; ++c) {
                seed = seed * 1103515245u + 12345u;
                name += parts.at(int((seed >> 8) % quint32(parts.size())));
            }
            seed = seed * 1103515245u + 12345u;
            given << name;
        }
        QStringList expected = given;
        std::stable_sort(expected.begin(), expected.end(), names::lessIgnoringCase);
        QCOMPARE(names::sortedIgnoringCase(given), expected);
        QVERIFY(names::isSortedIgnoringCase(expected));
        QVERIFY(!names::isSortedIgnoringCase(given));
        // The same order as places, for sorting records by their names.
        QStringList byPlace;
        for (const qsizetype i : names::orderIgnoringCase(given))
            byPlace << given.at(i);
        QCOMPARE(byPlace, expected);
    }

    // A list that is in order already comes back as the same list, not a copy.
    void sortedListIsShared()
    {
        QStringList list;
        for (int i = 0; i < 1000; ++i)
            list << QStringLiteral("%1 payee").arg(i, 4, 10, QLatin1Char('0'));
        list[10] = list.at(10).toUpper();
        const QStringList out = names::sortedIgnoringCase(list);
        QVERIFY(out.isSharedWith(list));
    }

    // "All" goes where it sorts, ahead of names equal to it.
    void firstAmongEquals_data()
    {
        QTest::addColumn<QStringList>("sorted");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty") << QStringList{} << QStringList{"All"};
        QTest::newRow("in the middle") << QStringList{"Able", "Alpha", "Zed"}
                                       << QStringList{"Able", "All", "Alpha", "Zed"};
        QTest::newRow("ahead of its equals") << QStringList{"Able", "ALL", "all", "Bob"}
                                             << QStringList{"Able", "All", "ALL", "all", "Bob"};
        QTest::newRow("last") << QStringList{"Able", "Alder"} << QStringList{"Able", "Alder", "All"};
    }
    void firstAmongEquals()
    {
        QFETCH(QStringList, sorted);
        QFETCH(QStringList, after);
        names::insertFirstAmongEquals(sorted, QStringLiteral("All"));
        QCOMPARE(sorted, after);
    }
};

VELLUMO_TEST(TstSortedNames)
#include "TstSortedNames.moc"
