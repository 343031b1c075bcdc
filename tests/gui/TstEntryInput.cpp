#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "RealInput.h"
#include "FixtureDb.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/ChequeInput.h"
#include "core/entry/PrintMeasurer.h"
#include "core/entry/WordsCommand.h"
#include "core/printing/HandOff.h"
#include "designs/DesignMode.h"
#include "designs/frmR1.h"
#include "designs/frmR2.h"
#include "entry/ChangeLabel.h"
#include "masters/frmAccList.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "printing/frmPrevew.h"
#include "shell/frmMdi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <memory>

namespace {

void unloadAll()
{
    frmAccList::unload();
    frmR1::unload();
    frmR2::unload();
    frmPrevew::unload();
    frmFoil::unload();
    frmMain::unload();
    frmMdi::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A register row read back by position.
struct Row {
    qint64 acc;
    QString party;
    QString odate;
    QString cdate;
    double amt;
    QString bank;
    QString ref;
    qint64 cno;
    QString status;
    QString sec;
};

} // namespace

class TstEntryInput : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<DialogAnswerer> m_answers;
    entry::MenuPopupHandler m_oldPopup;
    qint64 m_acc = 0;

    // Logged in with one designed account ("HSBC-111", symbol "$", Dollars
    // and Cents), which the screen picks as it loads.
    frmMain *login(const QMap<QString, QVariant> &settings = {}, bool twoLinePayee = false,
                   const QString &designStart = QStringLiteral("000001"))
    {
        m_acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "111");
        if (twoLinePayee)
            settings::save("line2", QString::number(m_acc), "1");
        entryfixture::addDesign(m_db->con(), m_acc, {{"cno", designStart}});
        QMap<QString, QVariant> s{{"symbol", "$"}, {"curname", "Dollars"}, {"decName", "Cents"}};
        for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
            s.insert(it.key(), it.value());
        entryfixture::addSettings(m_db->con(), m_acc, s);
        m_db->con().exec("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES "
                         "(0, 'ACME Trading', '1'), (0, 'Beta Stores', '1')");
        if (!OpenCon() || !OpenImageCon())
            qFatal("no database");
        gCompAutokey = m_db->firstCompany();
        gUserAutokey = m_db->firstUser();
        gUserType = QStringLiteral("Admin");
        frmMain *f = frmMain::instance();
        if (f->Label6->text() != QLatin1String("HSBC-111"))
            qFatal("the account was not picked");
        return f;
    }

    // Shows the screen as the active window, so that the focus moves.
    static void showActive(frmMain *f)
    {
        frmMdi::instance()->show();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
    }

    QList<Row> rows()
    {
        QList<Row> out;
        auto st = m_db->con().query(QStringLiteral("SELECT * FROM tblChequeDet ORDER BY CAutokey"));
        while (st.next())
            out.append({st.value(1).toLongLong(), st.text(3), st.text(4), st.text(5), st.value(6).toDouble(),
                        st.text(7), st.text(8), st.value(10).toLongLong(), st.text(13), st.text(14)});
        return out;
    }

    void addCheque(qint64 cno, double amt = 10)
    {
        ChequeRow r;
        r.acc = m_acc;
        r.cno = cno;
        r.amt = amt;
        m_db->addCheque(r);
    }

private Q_SLOTS:
    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_answers = std::make_unique<DialogAnswerer>();
        m_oldPopup = entry::setMenuPopupHandler([](QMenu *) {});
        gLangIndex = -1;
        gAmtLang = QStringLiteral("English");
        gShowImg = false;
        gLine2 = 0;
        gPayeeRight = 0;
        gAddToReport = false;
        gBalance = QStringLiteral("0");
        gCaps = 0;
    }
    void cleanup()
    {
        unloadAll();
        entry::setMenuPopupHandler(m_oldPopup);
        m_answers.reset();
        m_db.reset();
        gUserType.clear();
        gCompAutokey = 0;
        gAmtLang.clear();
        gDesignMode = false;
    }

    // The clerk's round, typed: the payee completed from the dropped list,
    // Enter to the date, Enter to the amount, Enter writes the words and the
    // next number and lands on Print; Save stores a "Prepared" row and
    // clears the cheque.
    void clerkTypesAChequeAndSavesIt()
    {
        frmMain *f = login();
        addCheque(41);
        showActive(f);
        f->Text3->setPlainText("Invoice 12");

        f->Combo1->setFocus();
        QVERIFY(realinput::type("ac"));
        QCOMPARE(f->Combo1->currentText(), QString("ACME Trading")); // the list's own letter case
        QCOMPARE(f->Combo1->lineEdit()->selectedText(), QString("ME Trading"));
        QVERIFY(f->Combo1->view()->isVisible());
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(!f->Combo1->view()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), f->dt);
        f->dt->setDate(QDate::currentDate());
        QVERIFY(realinput::press(Qt::Key_Return));
        QTRY_COMPARE(QApplication::focusWidget(), f->Text1);
        QVERIFY(realinput::type("1234.5"));
        QVERIFY(realinput::press(Qt::Key_Return));

        QCOMPARE(f->Text1->text(), QString("$1,234.50"));
        QCOMPARE(f->Text2->text() + f->Text6->toPlainText().trimmed(),
                 QString("Dollars One Thousand Two Hundred Thirty Four and  Fifty Cents Only ******* "));
        QCOMPARE(f->txtCno->text(), QString("000042"));
        QCOMPARE(f->GCno, 42);
        QTRY_COMPARE(QApplication::focusWidget(), f->Command2);
        QCOMPARE(f->Label8->text(), "Total Amount On " + f->dt->text() + " 1234.50");
        QVERIFY(m_answers->messages.isEmpty());

        QVERIFY(realinput::click(f->Command5));
        QCOMPARE(m_answers->lastText(), QString("Record Saved "));
        const QList<Row> saved = rows();
        QCOMPARE(saved.size(), 2);
        const Row &r = saved.last();
        QCOMPARE(r.acc, m_acc);
        QCOMPARE(r.party, QString("ACME Trading"));
        QCOMPARE(r.odate, QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(r.cdate, QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(r.amt, 1234.5);
        QCOMPARE(r.bank, QString("HSBC-111"));
        QCOMPARE(r.ref, QString("Invoice 12"));
        QCOMPARE(r.cno, 42);
        QCOMPARE(r.status, QString("Prepared"));
        QCOMPARE(r.sec, QString("0"));
        // Cleared, but the reference and the number stay.
        QCOMPARE(f->Combo1->currentText(), QString());
        QCOMPARE(f->Text1->text(), QString());
        QCOMPARE(f->Text2->text(), QString());
        QCOMPARE(f->Text3->toPlainText(), QString("Invoice 12"));
        QCOMPARE(f->txtCno->text(), QString("000042"));
    }

    // Enter in the payee box with no payee (blanks are none) asks for one
    // and stays; Enter in the reference goes to the payee.
    void enterWalk()
    {
        frmMain *f = login();
        showActive(f);
        f->Combo1->setFocus();
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(m_answers->texts(), QStringList{f->lbl1->text()});
        QCOMPARE(f->lbl1->text(), QString("Please enter the payee's name."));
        QTRY_COMPARE(QApplication::focusWidget(), f->Combo1);
        QVERIFY(realinput::type("   "));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(m_answers->messages.size(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(f->Combo1->currentText(), QString("   ")); // no list item taken for it
        f->Text3->setFocus();
        QVERIFY(realinput::press(Qt::Key_Return));
        QTRY_COMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(f->Text3->toPlainText(), QString());
    }

    // Typed: an amount, Words, then another amount: Print refuses, nothing
    // is shown or recorded; Words again, and the cheque goes to the preview
    // with the figure and the words of the new amount.
    void wordsOfAnotherAmountAreNeverPrinted()
    {
        frmMain *f = login();
        showActive(f);
        f->Combo1->setFocus();
        QVERIFY(realinput::type("Beta"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(realinput::type("7.25"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(f->Text2->text(), QString("Dollars Seven and  Twenty Five Cents Only ******* "));

        f->Text1->setFocus();
        f->Text1->selectAll();
        QVERIFY(realinput::type("500"));
        QVERIFY(realinput::click(f->Command2));
        QCOMPARE(m_answers->texts(), QStringList{printing::wordsMismatchMessage});
        QVERIFY(!frmPrevew::isLoaded());
        QVERIFY(rows().isEmpty());

        // A refused Words empties the words lines first.
        f->Text1->setFocus();
        f->Text1->selectAll();
        QVERIFY(realinput::type("1e3"));
        QVERIFY(realinput::click(f->Command1));
        QVERIFY(f->Text2->text().isEmpty() && f->Text6->toPlainText().isEmpty());
        QVERIFY(realinput::click(f->Command2));
        QCOMPARE(m_answers->lastText(), QString("The amount is not a number."));
        QVERIFY(!frmPrevew::isLoaded());

        f->Text1->setFocus();
        f->Text1->selectAll();
        QVERIFY(realinput::type("500"));
        QVERIFY(realinput::click(f->Command1));
        QVERIFY(realinput::click(f->Command2));
        QVERIFY(frmPrevew::isLoaded());
        const ChequeRender &shown = frmPrevew::instance()->cheque();
        QCOMPARE(shown.find(u"Label10")->text, QString("$500.00"));
        QCOMPARE(shown.find(u"Label9")->text, QString("Dollars Five Hundred Only ******* "));
        QVERIFY(rows().isEmpty());
    }

    // Amounts of 1 to 12 digits (up to the largest amount the program
    // takes): each words line is wrapped at its own box's width in its own
    // font and stands within it, and the figure within the amount box; words
    // or a figure that cannot stand there are refused with Words' message and
    // leave no words.
    void wordsStayWithinTheirLines_data()
    {
        QTest::addColumn<QString>("amount");
        QString digits;
        for (int n = 1; n <= 12; ++n) {
            digits += QChar(u'0' + (n % 9) + 1);
            QTest::newRow(qPrintable(QString::number(n) + " digits")) << digits + ".77";
        }
        QTest::newRow("377,777.77") << "377777.77";
    }
    void wordsStayWithinTheirLines()
    {
        QFETCH(QString, amount);
        frmMain *f = login();
        f->Text1->setText(amount);
        f->Command1_Click();
        const QString line1 = f->Text2->text(), line2 = f->Text6->toPlainText();
        if (!m_answers->messages.isEmpty()) {
            QCOMPARE(m_answers->messages.size(), 1);
            QVERIFY2(m_answers->lastText() == entry::wordsTooLongMessage
                         || m_answers->lastText() == entry::figureTooWideMessage,
                     qPrintable(m_answers->lastText()));
            QVERIFY(line1.isEmpty() && line2.isEmpty());
            QVERIFY(!f->wordedAmount());
            return;
        }
        QVERIFY(PrintTextMeasurer(f->Text2->font()).widthTwips(line1.trimmed()) <= twips::fromPixelsX(f->Text2->width()));
        QVERIFY(PrintTextMeasurer(f->Text6->font()).widthTwips(line2.chopped(line2.isEmpty() ? 0 : 1))
                <= twips::fromPixelsX(f->Text6->width()));
        QVERIFY(PrintTextMeasurer(f->Text1->font()).widthTwips(f->Text1->text())
                <= twips::fromPixelsX(f->Text1->width()));
        QVERIFY((line1 + line2).contains("*******"));
    }

    // A refused amount empties the words lines first and leaves the figure
    // and the number as they were.
    void wordsRefusalEmptiesTheWords()
    {
        frmMain *f = login();
        f->txtCno->setText("000777");
        f->Combo1->setEditText("ACME Trading");
        for (const char *amount : {"12a", "", "0", "-3", "1e3"}) {
            m_answers->messages.clear();
            f->Text2->setText("earlier words");
            f->Text6->setPlainText(" more ");
            f->Text1->setText(amount);
            f->Command1_Click();
            QCOMPARE(m_answers->messages.size(), 1);
            QCOMPARE(m_answers->messages.first().icon, dialogs::Icon::Exclamation);
            QCOMPARE(f->Text1->text(), QString(amount));
            QCOMPARE(f->Text2->text(), QString());
            QCOMPARE(f->Text6->toPlainText(), QString());
            QCOMPARE(f->txtCno->text(), QString("000777"));
        }
    }

    // Right alignment spreads the figure and places the separator line after
    // the point; Words again on the spread figure gives the same.
    void rightAlignedFigureTwice()
    {
        frmMain *f = login({{"amtAlign", "Right"}, {"block", "1"}});
        f->Text1->setText("99.5");
        f->Command1_Click();
        const QString spread = f->Text1->text();
        QVERIFY(spread.startsWith("$99 .      50$"));
        QVERIFY(!f->lineSep->isHidden());
        const PrintTextMeasurer m(f->Text1->font());
        QCOMPARE(f->lineSep->x(), f->Text1->x() + twips::toPixelsX(qRound(m.widthTwips("$99 ."))));
        const QString words = f->Text2->text();
        f->Command1_Click();
        QCOMPARE(f->Text1->text(), spread);
        QCOMPARE(f->Text2->text(), words);
        QVERIFY(m_answers->messages.isEmpty());
    }

    // A two-line payee is split again from the whole payee each time; the
    // padding of "Move Payee Right " stays off the register.
    void payeeOverTwoLines()
    {
        const QString payee = "ACME TRADING COMPANY LIMITED OF THE NORTHERN EMIRATES AND PARTNERS";
        frmMain *f = login({}, true);
        QCOMPARE(gLine2, 1);
        f->Combo1->setEditText(payee);
        f->Text1->setText("10");
        f->Command1_Click();
        const QString first = f->Combo1->currentText();
        const QString second = f->txtPay2->text();
        QVERIFY(!second.isEmpty());
        QCOMPARE(first + ' ' + second, payee);
        f->Command1_Click();
        QCOMPARE(f->Combo1->currentText(), first);
        QCOMPARE(f->txtPay2->text(), second);
        QCOMPARE(f->fullPayee(), payee);

        gPayeeRight = 1;
        f->changeAlign();
        QVERIFY(f->Combo1->currentText().startsWith(first + ' '));
        QVERIFY(f->txtPay2->text().startsWith(second));
        const PrintTextMeasurer m(f->Combo1->font());
        QVERIFY(m.widthTwips(f->Combo1->currentText()) + 600 >= twips::fromPixelsX(f->Combo1->width()));
        f->changeAlign();
        QCOMPARE(f->Combo1->currentText().trimmed(), first);

        f->Command5_Click();
        QCOMPARE(rows().last().party, payee);
    }

    void securityChequeIsSavedWithItsDate()
    {
        frmMain *f = login();
        f->Combo1->setEditText("Beta Stores");
        f->chSec->setChecked(true);
        QCOMPARE(f->dt->date(), QDate(2000, 1, 1));
        f->Text1->setText("$ 1,500.00");
        f->txtCno->setText("000009");
        f->Command5_Click();
        const Row r = rows().last();
        QCOMPARE(r.cdate, QString("2000-01-01"));
        QCOMPARE(r.sec, QString("1"));
        QCOMPARE(r.amt, 1500.0);
        QCOMPARE(r.cno, 9);
        QVERIFY(!f->chSec->isChecked());
        QCOMPARE(f->dt->date(), QDate::currentDate());
    }

    // Save's own refusals, each in a plain box (OK, no icon), and
    // not the payee box's message of the Enter key.
    void saveRefusals()
    {
        frmMain *f = login();
        showActive(f);
        auto refusedWith = [this](const QString &text) {
            QVERIFY(!m_answers->messages.isEmpty());
            const dialogs::Message &m = m_answers->messages.last();
            QCOMPARE(m.text, text);
            QCOMPARE(m.buttons, dialogs::Buttons::Ok);
            QCOMPARE(m.icon, dialogs::Icon::None);
        };
        f->Text1->setText("12a");
        QVERIFY(realinput::click(f->Command5));
        refusedWith("Please enter a party name ");
        QVERIFY(f->lbl1->text() != m_answers->lastText());
        f->Combo1->setEditText("   ");
        QVERIFY(realinput::click(f->Command5));
        refusedWith("Please enter a party name ");
        f->Combo1->setEditText("Beta Stores");
        QVERIFY(realinput::click(f->Command5));
        refusedWith("Amount should be numeric ");
        QCOMPARE(f->Text1->text(), QString("12a"));
        f->setShownAccount(0, QString());
        f->Text1->setText("5");
        f->Command5_Click();
        QCOMPARE(m_answers->lastText(), f->lbl2->text());
        QCOMPARE(m_answers->messages.last().icon, dialogs::Icon::Critical);
        QVERIFY(rows().isEmpty());
        QCOMPARE(f->Combo1->currentText(), QString("Beta Stores"));
    }

    // One cent above the largest amount, typed: Words and Save refuse it by
    // naming the largest, and nothing is stored. The largest is saved as it
    // was typed and the day's total adds it to the cent.
    void largestAmount()
    {
        frmMain *f = login();
        showActive(f);
        f->Combo1->setEditText("Beta Stores");
        const auto typeAmount = [&](const QString &amount) {
            f->Text1->clear();
            QVERIFY(realinput::clickInto(f->Text1));
            QTRY_COMPARE(QApplication::focusWidget(), f->Text1);
            QVERIFY(realinput::type(amount));
        };
        const QString refusal = QStringLiteral("The amount is too large: the largest amount is 999,999,999,999.99.");
        for (const char *tooLarge : {"1000000000000", "999999999999999", "999999999999.995"}) {
            m_answers->messages.clear();
            typeAmount(tooLarge);
            QVERIFY(realinput::press(Qt::Key_Return));
            QCOMPARE(m_answers->texts(), QStringList{refusal});
            QVERIFY(realinput::click(f->Command5));
            QCOMPARE(m_answers->texts(), (QStringList{refusal, refusal}));
            QCOMPARE(f->Text1->text(), QString(tooLarge));
            QVERIFY(rows().isEmpty());
        }
        for (const char *amount : {"999,999,999,999.99", "999999999999.99", "1234567.89"}) {
            f->Combo1->setEditText("Beta Stores");
            typeAmount(amount);
            QVERIFY(realinput::click(f->Command5));
            QCOMPARE(m_answers->lastText(), QString("Record Saved "));
        }
        QCOMPARE(m_db->con().scalar("SELECT group_concat(CAST(round(amt * 1000) AS INTEGER), ' ') FROM tblChequeDet")
                     .toString(),
                 QString("999999999999990 999999999999990 1234567890"));
        typeAmount("0.01");
        QCOMPARE(f->Label8->text(), "Total Amount On " + f->dt->text() + " 2000001234567.88");
    }

    // An empty amount is saved as 0 after "0" is written into the box.
    void emptyAmountSavesZero()
    {
        frmMain *f = login();
        f->Combo1->setEditText("Beta Stores");
        f->Command5_Click();
        QCOMPARE(rows().size(), 1);
        QCOMPARE(rows().first().amt, 0.0);
    }

    void duplicateNumberAsks()
    {
        frmMain *f = login();
        addCheque(5);
        addCheque(8);
        f->txtCno->setText("5");
        m_answers->answer(dialogs::Answer::No);
        f->cngChno();
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->lastText(), QString("The given Cheque Number already Exists.....\nContinue?"));
        QCOMPARE(m_answers->messages.first().buttons, dialogs::Buttons::YesNo);
        // No proposes the next number after the last one entered.
        QCOMPARE(f->txtCno->text(), QString("000009"));

        f->txtCno->setText("10");
        f->cngChno();
        QCOMPARE(f->txtCno->text(), QString("000010"));
        QCOMPARE(m_answers->messages.size(), 1);
    }

    // Leaving the number box for another control runs the duplicate test.
    void leavingTheNumberBoxAsks()
    {
        frmMain *f = login();
        addCheque(5);
        showActive(f);
        f->txtCno->setFocus();
        f->txtCno->setText("5");
        m_answers->answer(dialogs::Answer::No);
        f->Text1->setFocus();
        QTRY_COMPARE(m_answers->messages.size(), 1);
        QCOMPARE(f->txtCno->text(), QString("000006"));
    }

    void numberBoxTakesOnlyDigits()
    {
        frmMain *f = login();
        f->Text1->setText("1");
        f->Command1_Click();
        QCOMPARE(f->txtCno->text(), QString("000001"));
        f->txtCno->setText("12a");
        QCOMPARE(f->txtCno->text(), QString("1"));
    }

    // The first cheque of a new design carries the design's starting
    // number; a number already in the register is passed over.
    void firstChequeTakesTheDesignsStartingNumber()
    {
        frmMain *f = login({}, false, "004520");
        QCOMPARE(f->txtCno->text(), QString("004520"));
        f->Text1->setText("10");
        f->Command1_Click();
        QCOMPARE(f->txtCno->text(), QString("004520"));
        addCheque(4520);
        addCheque(4521);
        addCheque(4520); // a duplicate accepted with "Continue?"
        f->Command1_Click();
        QCOMPARE(f->txtCno->text(), QString("004522"));
    }

    // Typed: the digits deleted and a number typed anew; the box is refilled
    // only when it is left empty.
    void retypingTheNumber()
    {
        frmMain *f = login({}, false, "100452");
        showActive(f);
        f->txtCno->setFocus();
        f->txtCno->selectAll();
        QVERIFY(realinput::press(Qt::Key_Backspace));
        QCOMPARE(f->txtCno->text(), QString());
        QVERIFY(realinput::type("4520"));
        QCOMPARE(f->txtCno->text(), QString("4520"));
        f->Text1->setFocus();
        QTRY_COMPARE(f->txtCno->text(), QString("004520"));

        f->txtCno->setFocus();
        f->txtCno->selectAll();
        QVERIFY(realinput::press(Qt::Key_Backspace));
        f->Text1->setFocus();
        QTRY_COMPARE(f->txtCno->text(), QString("100452"));
        QVERIFY(m_answers->messages.isEmpty());
    }

    // While designing, the number box holds the design's starting number:
    // leaving it neither asks about a number in use nor prints.
    void designsStartingNumberAsksNothing()
    {
        frmMain *f = login();
        addCheque(4520);
        showActive(f);
        QTimer::singleShot(0, [] {
            frmAccList *list = frmAccList::instance();
            list->FG->selectRow(0);
            list->Command4->click();
        });
        f->newbank->trigger();
        QVERIFY(f->design()->isDesigning());
        m_answers->messages.clear();
        f->txtCno->setText("4520");
        f->cngChno();
        QCOMPARE(f->txtCno->text(), QString("004520"));
        QVERIFY(m_answers->messages.isEmpty());
        QVERIFY(!frmPrevew::isLoaded());
    }

    // Save asks before it stores a number the account's register holds;
    // No stores nothing.
    void saveAsksForAUsedNumber()
    {
        frmMain *f = login();
        addCheque(4520);
        f->Combo1->setEditText("Beta Stores");
        f->Text1->setText("5");
        f->txtCno->setText("004520");
        m_answers->answer(dialogs::Answer::No);
        f->Command5_Click();
        QCOMPARE(m_answers->texts(), QStringList{entry::duplicateChequeQuestion});
        QCOMPARE(rows().size(), 1);
        QCOMPARE(f->Combo1->currentText(), QString("Beta Stores"));
        QCOMPARE(f->txtCno->text(), QString("004521")); // No: the next free number
        f->txtCno->setText("004520");
        m_answers->answer(dialogs::Answer::Yes);
        f->Command5_Click();
        QCOMPARE(m_answers->lastText(), QString("Record Saved "));
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rows().last().cno, 4520);
    }

    // Save and Print clicked with the cursor still in the number box, the
    // press and release arriving together: the number is checked before the
    // button acts on it, and only once.
    void numberCheckedBeforeTheClickActs()
    {
        frmMain *f = login();
        addCheque(41);
        showActive(f);
        const auto typeNumber = [f](const QString &digits) {
            f->txtCno->setFocus();
            f->txtCno->selectAll();
            QVERIFY(realinput::type(digits));
        };
        f->Combo1->setEditText("Beta Stores");
        f->Text1->setText("15");
        typeNumber("42");
        QVERIFY(realinput::click(f->Command5));
        QTest::qWait(20);
        QCOMPARE(m_answers->texts(), QStringList{"Record Saved "});
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rows().last().cno, 42);
        QCOMPARE(f->txtCno->text(), QString("000042"));

        // The number just saved: asked once; No stores nothing and proposes
        // the next free number.
        f->Combo1->setEditText("Beta Stores");
        f->Text1->setText("15");
        typeNumber("42");
        m_answers->answer(dialogs::Answer::No);
        QVERIFY(realinput::click(f->Command5));
        QTest::qWait(20);
        QCOMPARE(m_answers->texts(), (QStringList{"Record Saved ", entry::duplicateChequeQuestion}));
        QCOMPARE(rows().size(), 2);
        QCOMPARE(f->txtCno->text(), QString("000043"));

        // Print asks before anything prints.
        typeNumber("41");
        m_answers->answer(dialogs::Answer::No);
        QVERIFY(realinput::click(f->Command2));
        QTest::qWait(20);
        QCOMPARE(m_answers->texts().count(entry::duplicateChequeQuestion), 2);
        QCOMPARE(m_answers->messages.size(), 3);
        QVERIFY(!frmPrevew::isLoaded());
        QCOMPARE(f->txtCno->text(), QString("000043"));
    }

    // After a restart the screen shows the account's next number at once:
    // the last numbered cheque plus one, past a row stored without a number
    // (copied from an older database); Words keeps it.
    void nextNumberAfterARestart()
    {
        login({}, false, "000000");
        addCheque(600201);
        addCheque(600202);
        ChequeRow copied;
        copied.acc = m_acc;
        m_db->con().exec("UPDATE tblChequeDet SET cno = NULL WHERE CAutokey = ?", m_db->addCheque(copied));
        unloadAll();
        frmMain *f = frmMain::instance();
        QCOMPARE(f->txtCno->text(), QString("600203"));
        f->Text1->setText("1");
        f->Command1_Click();
        QCOMPARE(f->txtCno->text(), QString("600203"));
    }

    // A register that ends at 999999: Words proposes 1000000 and the box
    // shows all its digits; Save records it and the next Words proposes
    // 1000001. Typing still leaves six characters at most: a key, a key
    // without a key code of its own, a paste and an input method's text that
    // would lengthen the number are refused; deleting is not.
    void numbersPast999999()
    {
        frmMain *f = login();
        addCheque(999999);
        showActive(f);
        const auto wordsFor = [f](const QString &payee, const QString &amount) {
            f->Combo1->setEditText(payee);
            f->Text1->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), f->Text1);
            QVERIFY(realinput::type(amount));
            QVERIFY(realinput::press(Qt::Key_Return));
            QTRY_COMPARE(QApplication::focusWidget(), f->Command2);
        };
        wordsFor("Beta Stores", "12.5");
        QCOMPARE(f->txtCno->text(), QString("1000000"));
        QCOMPARE(f->GCno, 1000000);
        QVERIFY(realinput::click(f->Command5));
        QCOMPARE(m_answers->texts(), QStringList{"Record Saved "});
        QCOMPARE(rows().size(), 2);
        QCOMPARE(rows().last().cno, 1000000);
        QCOMPARE(f->txtCno->text(), QString("1000000"));

        wordsFor("ACME Trading", "7");
        QCOMPARE(f->txtCno->text(), QString("1000001"));

        f->txtCno->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f->txtCno);
        QVERIFY(realinput::press(Qt::Key_End));
        QVERIFY(realinput::type("5"));
        QVERIFY(realinput::typeText("5"));
        QApplication::clipboard()->setText("5");
        QVERIFY(realinput::press(Qt::Key_V, Qt::ControlModifier));
        QInputMethodEvent composed;
        composed.setCommitString("5");
        QCOMPARE(QApplication::focusWidget(), f->txtCno);
        QApplication::sendEvent(f->txtCno, &composed);
        QCOMPARE(f->txtCno->text(), QString("1000001"));
        QVERIFY(realinput::press(Qt::Key_Backspace));
        QCOMPARE(f->txtCno->text(), QString("100000"));
        QVERIFY(realinput::type("9"));
        QCOMPARE(f->txtCno->text(), QString("100000"));
        f->txtCno->selectAll();
        QVERIFY(realinput::type("12345678"));
        QCOMPARE(f->txtCno->text(), QString("123456"));
        f->txtCno->selectAll();
        QApplication::clipboard()->setText("7654321");
        QVERIFY(realinput::press(Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(f->txtCno->text(), QString("123456"));
        QCOMPARE(m_answers->texts(), QStringList{"Record Saved "});
    }

    void callerKeepsItsNumber()
    {
        frmMain *f = login();
        gAddToReport = true;
        f->txtCno->setText("000500");
        f->Text1->setText("1");
        f->Command1_Click();
        QCOMPARE(f->txtCno->text(), QString("000500"));
        gAddToReport = false;
    }

    void dateWarningsOnLeavingThePicker()
    {
        frmMain *f = login();
        showActive(f);
        f->dt->setFocus();
        f->dt->setDate(QDate::currentDate().addDays(-1));
        f->Combo1->setFocus();
        QTRY_COMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->lastText(), QString("Please confirm the given date "));
        QCOMPARE(m_answers->messages.last().title, QString("Past Date"));
        QVERIFY(f->Text1->hasFocus());

        f->dt->setFocus();
        f->dt->setDate(QDate::currentDate().addDays(251));
        f->Combo1->setFocus();
        QTRY_COMPARE(m_answers->messages.size(), 2);
        QCOMPARE(m_answers->lastText(), QString("The entered date shows large difference with current date "));

        f->dt->setFocus();
        f->dt->setDate(QDate::currentDate().addDays(250));
        f->Combo1->setFocus();
        QTest::qWait(20);
        QCOMPARE(m_answers->messages.size(), 2);
    }

    void totalsLineWithTheBalanceOption()
    {
        frmMain *f = login();
        f->dt->setDate(QDate(2024, 1, 15));
        ChequeRow received;
        received.acc = m_acc;
        received.amtRec = 1000;
        received.cdate = QDate(2024, 1, 10);
        received.status = "Received";
        m_db->addCheque(received);
        addCheque(1, 100); // on 15 January 2024

        f->Text1->setText("$1,500.00");
        QCOMPARE(f->Label8->text(), "Total Amount On " + f->dt->text() + " 1600.00");
        QCOMPARE(frmFoil::instance()->lblTot->text(), f->Label8->text());
        gBalance = "1";
        f->Text1->setText("150");
        QCOMPARE(f->Label8->text(), "Total Amount On " + f->dt->text() + " 750.00");
    }

    void clearing()
    {
        frmMain *f = login();
        auto fill = [f] {
            f->Combo1->setEditText("ACME Trading");
            f->Text1->setText("5");
            f->Command1_Click();
            f->txtPay2->setText("second line");
            f->Text3->setPlainText("ref");
            f->chSec->setChecked(true);
        };
        fill();
        f->ren_Click();
        QCOMPARE(f->Combo1->currentText(), QString());
        QCOMPARE(f->fullPayee(), QString());
        QVERIFY(f->Text1->text().isEmpty() && f->Text2->text().isEmpty() && f->txtPay2->text().isEmpty());
        QCOMPARE(f->Text3->toPlainText(), QString("ref"));
        QCOMPARE(f->txtCno->text(), QString("000001"));
        QVERIFY(!f->chSec->isChecked());
        QCOMPARE(f->dt->date(), QDate::currentDate());

        fill();
        f->clr1();
        QCOMPARE(f->Combo1->currentText(), QString());
        QCOMPARE(f->Text3->toPlainText(), QString());
        QVERIFY(f->txtPay2->text().isEmpty());
        QCOMPARE(f->txtCno->text(), QString("000001"));
    }

    // Arabic words take the Arabic fonts and are padded with stars before
    // printing; another language brings the account's fonts back.
    void arabicFontsAndStars()
    {
        frmMain *f = login({{"fontName", "Arial"}});
        gAmtLang = "Arabic";
        f->Text1->setText("1234.5");
        f->Command1_Click();
        QCOMPARE(f->Text2->font().family(), QString("Arabic Transparent"));
        QVERIFY(f->Text1->font().bold());
        QVERIFY(!f->Text2->text().contains("Dollars"));
        f->changeAlign();
        QVERIFY(f->Text2->text().endsWith('*'));
        const PrintTextMeasurer m(f->Text2->font());
        QVERIFY(m.widthTwips(f->Text2->text()) + 400 >= twips::fromPixelsX(f->Text2->width()));

        gAmtLang = "English";
        f->Text1->setText("5");
        f->Command1_Click();
        QCOMPARE(f->Text2->font().family(), QString("Arial"));
    }
};

VELLUMO_TEST(TstEntryInput)
#include "TstEntryInput.moc"
