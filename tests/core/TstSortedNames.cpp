#include "TestRegistry.h"
#include "core/SortedNames.h"

#include <QTest>

#include <algorithm>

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
        QTest::newRow("letters outside ASCII") << QStringList{QStringLiteral("Ödön"), QStringLiteral("émile"),
                                                              QStringLiteral("ÉMILE"), "Zoe", "adam"}
                                               << QStringList{"adam", "Zoe", QStringLiteral("émile"),
                                                              QStringLiteral("ÉMILE"), QStringLiteral("Ödön")};
        QTest::newRow("a prefix stands first") << QStringList{"Acme Ltd", "ACME", "Acm"}
                                               << QStringList{"Acm", "ACME", "Acme Ltd"};
        // The Kelvin sign folds to k and the long s to s: each stands among
        // the ASCII letters, here after an ASCII letter that sorts behind it,
        // at the start and after sixteen shared characters.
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
