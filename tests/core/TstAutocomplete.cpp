/*
 * Checks how one key press changes a text box that completes what is typed from a list of items. A
 * row gives the items, the box before the key, the key code and the box expected after it, where
 * EditState holds the text, the start of the selection and its length. The expected result is 13
 * for Enter and 0 for the other keys; found is the index of the matching item, or -1.
 */
#include "TestRegistry.h"
#include "core/Autocomplete.h"

#include <QTest>

using autocomplete::EditState;

// Lets EditState be the type of a data column, since Qt Test stores and fetches columns by
// metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(EditState)

class TstAutocomplete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void complete_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<EditState>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<EditState>("after");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("found");

        const QStringList ab{"ALPHA", "BETA"};
        // Characters: search, fill in the item, select the rest.
        QTest::newRow("b in empty box") << ab << EditState{"", 0, 0} << int('b')
                                        << EditState{"BETA", 1, 3} << 0 << 1;
        // The selected ETA is dropped before the x is added, and no item starts with Bx.
        QTest::newRow("x after completion searches Bx")
            << ab << EditState{"BETA", 1, 3} << int('x') << EditState{"Bx", 2, 0} << 0 << -1;
        // B and E give BE, so BETA is filled in again with the selection starting after the two
        // typed letters and covering the last two.
        QTest::newRow("next letter keeps completing")
            << ab << EditState{"BETA", 1, 3} << int('E') << EditState{"BETA", 2, 2} << 0 << 1;
        QTest::newRow("whole item typed leaves no selection")
            << ab << EditState{"ALPH", 4, 0} << int('a') << EditState{"ALPHA", 5, 0} << 0 << 0;
        QTest::newRow("caret in the middle adds at the end")
            << ab << EditState{"AB", 1, 0} << int('x') << EditState{"ABx", 3, 0} << 0 << -1;
        QTest::newRow("first match wins, case ignored")
            << QStringList{"beta two", "Beta", "BETA"} << EditState{"", 0, 0} << int('B')
            << EditState{"beta two", 1, 7} << 0 << 0;
        QTest::newRow("nothing matches in an empty list")
            << QStringList{} << EditState{"", 0, 0} << int('q') << EditState{"q", 1, 0} << 0 << -1;
        QTest::newRow("non-ASCII character")
            << QStringList{QStringLiteral("Émile"), QStringLiteral("Ödön")} << EditState{"", 0, 0}
            << int(QChar(u'ö').unicode()) << EditState{QStringLiteral("Ödön"), 1, 3} << 0 << 1;

        // Backspace removes the selection or else the last character.
        QTest::newRow("backspace removes the selected rest")
            << ab << EditState{"BETA", 1, 3} << 8 << EditState{"B", 1, 0} << 0 << -1;
        // Backspace doesn't search again; if it did, the rest just removed could be filled in once
        // more.
        QTest::newRow("backspace removes the last character, not the one before the caret")
            << ab << EditState{"ABC", 1, 0} << 8 << EditState{"AB", 2, 0} << 0 << -1;
        QTest::newRow("backspace in an empty box")
            << ab << EditState{"", 0, 0} << 8 << EditState{"", 0, 0} << 0 << -1;

        // Enter and other control keys.
        QTest::newRow("enter keeps the text, caret to the end")
            << ab << EditState{"BETA", 1, 3} << 13 << EditState{"BETA", 4, 0} << 13 << -1;
        QTest::newRow("escape is swallowed, selection cleared")
            << ab << EditState{"BETA", 1, 3} << 27 << EditState{"BETA", 1, 0} << 0 << -1;
        QTest::newRow("control key is swallowed")
            << ab << EditState{"AL", 2, 0} << 22 << EditState{"AL", 2, 0} << 0 << -1;
    }
    void complete()
    {
        QFETCH(QStringList, items);
        QFETCH(EditState, before);
        QFETCH(int, key);
        QFETCH(EditState, after);
        QFETCH(int, result);
        QFETCH(int, found);
        const autocomplete::Step step = autocomplete::complete(items, before, key);
        QCOMPARE(step.edit.text, after.text);
        QCOMPARE(step.edit.selStart, after.selStart);
        QCOMPARE(step.edit.selLength, after.selLength);
        QCOMPARE(step.result, result);
        QCOMPARE(step.found, found);
        // Codes from 32 up are characters and ask for the list to open, even when nothing matches;
        // Backspace, Enter and the other control keys don't.
        QCOMPARE(step.dropDown, key >= 32);
    }
};

VELLUMO_TEST(TstAutocomplete)
#include "TstAutocomplete.moc"
