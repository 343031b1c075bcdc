#include "DesktopLocale.h"
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "InputCheck.h"
#include "Patience.h"
#include "PdfWords.h"
#include "PrintFixture.h"
#include "PrintSystem.h"
#include "RealBoxes.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "UserInput.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/entry/PrintMeasurer.h"
#include "core/entry/WordsCommand.h"
#include "entry/ChangeLabel.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "platform/settings/Settings.h"
#include "printing/EntryDriver.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "register/Reprint.h"
#include "shell/frmMdi.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The cheque typed on the entry screen goes through Print, the preview and
// Enter to the printer and into the register.
class TstEntryPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<EntryPrintSession> m_session;
    qint64 m_acc = 0;

    // Enter in the open preview prints one copy, and Yes records it: the
    // page printed.
    PdfText printFromPreview(DialogAnswerer &answers)
    {
        answers.answer(dialogs::Answer::Yes);
        PdfText failed;
        if (!QTest::qWaitForWindowActive(frmPrevew::instance()) || !realinput::press(Qt::Key_Return))
            failed.error = QStringLiteral("the preview took no Enter");
        else if (m_session->files().size() != 1)
            failed.error = QStringLiteral("%1 files printed").arg(m_session->files().size());
        else
            return readPdfWords(m_session->files()[0], testsupport::Patience());
        return failed;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        m_acc = m_db->addAccount(m_db->firstCompany(), "ABC", "Alpha Bank", "1");
        entryfixture::addDesign(m_db->con(), m_acc);
        entryfixture::addSettings(m_db->con(), m_acc, {{"symbol", "$"}, {"curname", "Dollars"}});
        QVERIFY(OpenCon());
        m_session = std::make_unique<EntryPrintSession>(*m_db);
        settings::save("Settings", "bankname", "");
    }
    void cleanup()
    {
        m_session.reset();
        m_db.reset();
    }

    void typedChequePrintsAndIsRecorded()
    {
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QCOMPARE(f->Label6->text(), QStringLiteral("ABC-1"));
        f->Combo1->setCurrentText(QStringLiteral("Northwind Traders"));
        f->dt->setDate(QDate(2024, 5, 20));
        // Enter in the amount writes the words and the next number and
        // lands on Print; Enter there prints.
        f->Text1->setFocus();
        QVERIFY(realinput::type("2500"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(f->Text1->text(), QStringLiteral("$2,500.00"));
        QCOMPARE(f->txtCno->text(), QStringLiteral("000001"));
        QTRY_COMPARE(QApplication::focusWidget(), f->Command2);
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(frmPrevew::isLoaded());
        QCOMPARE(answers.messages.size(), 1); // the notice
        QCOMPARE(answers.messages[0].text, f->lbl3->text());

        const PdfText pdf = printFromPreview(answers);
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        // Each field whole in its box of the standard design (twips).
        const std::pair<const char *, QRectF> fields[] = {
            {"Northwind Traders", {1560, 1320, 4215, 315}},
            {"Dollars Two Thousand Five Hundred Only *******", {960, 2160, 6135, 315}},
            {"", {960, 2640, 5175, 315}}, // words line 2
            {"$2,500.00", {7200, 2640, 1935, 435}},
            {"20-05-2024", {7320, 840, 1815, 315}},
        };
        for (const auto &[text, box] : fields) {
            const QString differs = pdf.fieldDifference(QString::fromUtf8(text), box);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
        db::Statement st = m_db->con().query(QStringLiteral("SELECT * FROM tblChequeDet"));
        QVERIFY(st.next());
        QCOMPARE(st.value("AccAutokey").toLongLong(), m_acc);
        QCOMPARE(st.text("party"), QStringLiteral("Northwind Traders"));
        QCOMPARE(st.text("cdate"), QStringLiteral("2024-05-20"));
        QCOMPARE(st.value("amt").toDouble(), 2500.0);
        QCOMPARE(st.value("cno").toLongLong(), 1);
        QCOMPARE(st.text("status"), QStringLiteral("Printed"));
        QVERIFY(!st.next());
        QVERIFY(!frmPrevew::isLoaded());
        QCOMPARE(f->dt->date(), QDate::currentDate());
    }

    // An Enter print on a queue of the print system, which its
    // administrator changes just as the program has chosen it, or which
    // stops answering or goes away then or during the hand-over: what the
    // print system answers decides, within a bound, while the screen stays
    // painted and, once the wait is longer than a glance, shows it with
    // Cancel. A queue that takes the cheque (printing it, or holding it while
    // paused) has it, and it is recorded. One that refuses the job, a
    // printer gone, a print system that stopped, never answers
    // or is cancelled is reported with the cause: nothing is recorded, and
    // the screen and the preview keep the cheque; once the queue takes jobs
    // again, Enter prints it, once. A print system that made the job and
    // then went silent or away may still print it, and the message says so.
    void printSystemAnswersAnEnterPrint_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<bool>("cancel"); // the clerk presses Cancel once the wait shows
        QTest::addColumn<QString>("message"); // how the print's message begins; empty: printed
        QTest::addColumn<int>("boundMs");     // the longest the print system may keep the screen waiting
        const int answer = printqueue::Bounds().answerMs;
        const QString silent = QStringLiteral("The print system did not answer within %1 seconds.").arg(answer / 1000);
        QTest::newRow("accepted") << "accepting" << "Portrait" << false << "" << answer;
        QTest::newRow("paused") << "paused" << "Portrait" << false << "" << answer;
        QTest::newRow("refused") << "refusing" << "Portrait" << false
                                 << notTakenMessage("The printer is not accepting jobs.") << answer;
        QTest::newRow("refused, landscape feed") << "refusing" << "Landscape" << false
                                                 << notTakenMessage("The printer is not accepting jobs.") << answer;
        QTest::newRow("gone") << "gone" << "Portrait" << false
                              << notTakenMessage("The print system has no printer of that name.") << answer;
        QTest::newRow("print system stopped") << "stopped" << "Portrait" << false
                                              << notTakenMessage("The print system cannot be reached (") << answer;
        QTest::newRow("never answers") << "silent at the hand-over" << "Portrait" << false << notTakenMessage(silent)
                                       << answer;
        // Silent from before Enter, or from the moment the printer is
        // chosen: nothing waits on it longer than the hand-over would.
        QTest::newRow("never answers, from before the print")
            << "silent before the print" << "Portrait" << false << notTakenMessage(silent) << answer;
        QTest::newRow("never answers, once the printer is chosen")
            << "silent" << "Portrait" << false << notTakenMessage(silent) << answer;
        QTest::newRow("cancelled while it never answers")
            << "silent at the hand-over" << "Portrait" << true
            << "The cheque was not printed: printing on the printer \"Cheques\" was cancelled." << answer;
        QTest::newRow("cancelled while it never answers, from before the print")
            << "silent before the print" << "Portrait" << true
            << "The cheque was not printed: printing on the printer \"Cheques\" was cancelled." << answer;
        // The answer to the document, then to the job's cancel, never come.
        QTest::newRow("silent after the job")
            << "silent after the job" << "Portrait" << false << mayPrintMessage(silent) << 2 * answer + 1000;
        QTest::newRow("gone mid-job") << "killed after the job" << "Portrait" << false
                                      << mayPrintMessage("The print system broke off the connection") << answer;
    }
    void printSystemAnswersAnEnterPrint()
    {
        QFETCH(QString, state);
        QFETCH(QString, orientation);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        QFETCH(int, boundMs);
        const testsupport::Patience patience;
        ChequesQueue queue;
        QVERIFY2(queue.start(patience), qPrintable(queue.system.error()));
        const bool beforeThePrint = state.endsWith(u" before the print");
        if (!beforeThePrint)
            queue.changeAt(1, state);
        settings::save("Settings", "Orintation", orientation);
        DialogAnswerer answers;
        answers.answer(dialogs::Answer::Ok);  // the notice
        answers.answer(dialogs::Answer::Yes); // record it
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(inputcheck::waitForActive(f));
        f->Combo1->setEditText(QStringLiteral("Northwind Traders"));
        f->dt->setDate(QDate(2024, 5, 20));
        f->Text1->setFocus();
        QVERIFY(realinput::type("2500"));
        QVERIFY(realinput::press(Qt::Key_Return)); // Words, then Print takes the focus
        QVERIFY(inputcheck::waitForFocus(f->Command2));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(inputcheck::waitForActive(frmPrevew::instance()));

        // While the print waits, the screen's timers run (it is painted) and
        // the wait shows; Cancel is pressed where the clerk would press it.
        int ticks = 0;
        bool waitShown = false;
        bool cancelPressed = false;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            auto *wait = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!wait || wait->objectName() != u"progressWait" || !wait->isVisible())
                return;
            waitShown = true;
            if (cancel && !cancelPressed) {
                cancelPressed = true;
                QVERIFY(realinput::click(wait->findChild<QPushButton *>()));
            }
        });
        ticker.start(50);
        if (beforeThePrint)
            QVERIFY2(queue.system.set(QStringLiteral("Cheques"), QStringLiteral("silent")),
                     qPrintable(queue.system.error()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(realinput::press(Qt::Key_Return));
        const qint64 tookMs = clock.elapsed();
        ticker.stop();
        QVERIFY2(queue.changed.isEmpty(), qPrintable(queue.changed));
        // A print system silent before the print leaves no printer to choose.
        QCOMPARE(queue.host.chosen, beforeThePrint ? 0 : 1);
        // Bounded, with room for a busy machine (an unbounded wait of the
        // print system's is a minute or more).
        QVERIFY2(tookMs < boundMs + 20000, qPrintable(QString::number(tookMs)));
        if (state.startsWith(u"silent")) {
            QVERIFY(waitShown);
            QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
            QVERIFY2(queue.system.set(QStringLiteral("Cheques"), QStringLiteral("resumed")),
                     qPrintable(queue.system.error()));
        }
        QCOMPARE(cancelPressed, cancel);

        const bool printed = message.isEmpty();
        const bool mayPrint = message.startsWith(mayPrintMessage({}));
        const QStringList texts = answers.texts();
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts[0], f->lbl3->text());
        if (printed)
            QCOMPARE(texts[1], QStringLiteral("Do you want to Record this Details?      "));
        else
            QVERIFY2(texts[1].startsWith(message), qPrintable(texts[1]));
        QVERIFY2(!texts[1].contains(QStringLiteral("Success")), qPrintable(texts[1]));
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tblChequeDet")).toInt(), printed ? 1 : 0);
        if (!mayPrint)
            QCOMPARE(queue.system.jobs(QStringLiteral("Cheques")), printed ? 1 : 0);
        QCOMPARE(frmPrevew::isLoaded(), !printed);
        if (!printed) {
            QCOMPARE(f->Combo1->currentText(), QStringLiteral("Northwind Traders"));
            QCOMPARE(f->Text1->text(), QStringLiteral("$2,500.00"));
            if (state != u"refusing" && state != u"silent at the hand-over" && !beforeThePrint)
                return;
            QVERIFY2(queue.system.set(QStringLiteral("Cheques"), QStringLiteral("accepting")),
                     qPrintable(queue.system.error()));
            QVERIFY(inputcheck::waitForActive(frmPrevew::instance()));
            QVERIFY(realinput::press(Qt::Key_Return));
            QCOMPARE(answers.texts().mid(2), QStringList{"Do you want to Record this Details?      "});
            QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tblChequeDet")).toInt(), 1);
            QCOMPARE(queue.system.jobs(QStringLiteral("Cheques")), 1);
            QVERIFY(!frmPrevew::isLoaded());
            return;
        }
        // The leaf the queue got: one page, each field whole in its box.
        const QStringList documents = queue.system.documents(QStringLiteral("Cheques"));
        const PdfText pdf = readPdfWords(documents.value(0), patience);
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pages.size(), 1);
        const std::pair<const char *, QRectF> fields[] = {
            {"Northwind Traders", {1560, 1320, 4215, 315}},
            {"$2,500.00", {7200, 2640, 1935, 435}},
            {"20-05-2024", {7320, 840, 1815, 315}},
        };
        for (const auto &[text, box] : fields) {
            const QString differs = pdf.fieldDifference(QString::fromUtf8(text), box);
            QVERIFY2(differs.isEmpty(), qPrintable(differs));
        }
    }

    // Under every desktop language, in each date format the date-format
    // dialog offers: the date typed into the screen's date box is the date
    // stored, and the box, the totals line, the preview and the leaf write it
    // alike, with the leaf's month names.
    void typedDateIsShownPrintedAndStoredAlike_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("shown");
        const struct {
            const char *format;
            QStringList keys;
            const char *shown;
        } formats[] = {
            {"MM-dd-yyyy", {"03", "05", "2027"}, "03-05-2027"},
            {"dd-MMM-yyyy", {"05", "Mar", "2027"}, "05-Mar-2027"},
            {"dd-MM-yyyy", {"05", "03", "2027"}, "05-03-2027"},
        };
        for (const char *locale : {"C", "de_DE", "ar_AE"})
            for (const auto &f : formats)
                QTest::addRow("%s %s", locale, f.format) << locale << f.format << f.keys << f.shown;
        // An older file's format, whose small m the cheque reads as the month.
        QTest::newRow("C dd/mm/yyyy") << "C" << "dd/mm/yyyy" << QStringList{"05", "03", "2027"} << "05/03/2027";
    }
    void typedDateIsShownPrintedAndStoredAlike()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        testsupport::DesktopLocale desktop(locale);
        m_db->con().exec(QStringLiteral("UPDATE tblBankSettings SET orient = ? WHERE AccAutokey = ?"), format, m_acc);
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Combo1->setCurrentText(QStringLiteral("Northwind Traders"));

        userinput::click(f, testsupport::caretPoint(f->dt, 0));
        QTRY_COMPARE(QApplication::focusWidget(), f->dt);
        for (const QString &part : keys)
            QVERIFY(realinput::type(part));
        QCOMPARE(f->dt->date(), QDate(2027, 3, 5));
        QCOMPARE(f->dt->text(), shown);
        QVERIFY(testsupport::showsWholeLeftToRight(f->dt));

        f->Text1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f->Text1);
        QVERIFY(realinput::type("1234.5"));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(f->Label8->text(), "Total Amount On " + shown + " 1234.50");
        QTRY_COMPARE(QApplication::focusWidget(), f->Command2);
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(frmPrevew::isLoaded());
        QCOMPARE(frmPrevew::instance()->cheque().find(u"Label17")->text, shown);

        const PdfText pdf = printFromPreview(answers);
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QVERIFY2(pdf.find(shown), qPrintable(pdf.pageText()));
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT cdate FROM tblChequeDet")).toString(),
                 QStringLiteral("2027-03-05"));
    }

    // After a register that ends at 999999, typed cheques print and are
    // recorded as 1000000 and 1000001, as the number box shows them.
    void numbersPast999999AreRecordedWhole()
    {
        ChequeRow last;
        last.acc = m_acc;
        last.cno = 999999;
        m_db->addCheque(last);
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        for (const qint64 cno : {1000000, 1000001}) {
            f->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(f));
            f->Combo1->setCurrentText(QStringLiteral("Northwind Traders"));
            f->Text1->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), f->Text1);
            QVERIFY(realinput::type("300"));
            QVERIFY(realinput::press(Qt::Key_Return));
            QCOMPARE(f->txtCno->text(), QString::number(cno));
            QTRY_COMPARE(QApplication::focusWidget(), f->Command2);
            QVERIFY(realinput::press(Qt::Key_Return));
            QVERIFY(frmPrevew::isLoaded());
            answers.answer(dialogs::Answer::Yes);
            QVERIFY(QTest::qWaitForWindowActive(frmPrevew::instance()));
            QVERIFY(realinput::press(Qt::Key_Return));
            QVERIFY(!frmPrevew::isLoaded());
        }
        QList<qint64> recorded;
        db::Statement st = m_db->con().query(QStringLiteral("SELECT cno FROM tblChequeDet ORDER BY CAutokey"));
        while (st.next())
            recorded << st.value(0).toLongLong();
        QCOMPARE(recorded, (QList<qint64>{999999, 1000000, 1000001}));
        QCOMPARE(m_session->files().size(), 2);
    }

    // The layout a new design starts from, at its fonts (12 points): for
    // amounts of 1 to 12 digits (up to the largest amount the program takes)
    // the words lines and the figure print within their boxes, in the preview
    // and on paper, or Words says they cannot and nothing prints.
    void wordsPrintWithinTheirBoxes_data()
    {
        QTest::addColumn<QString>("amount");
        QString digits;
        for (int n = 1; n <= 12; ++n) {
            digits += QChar(u'0' + (n % 9) + 1);
            QTest::newRow(qPrintable(QString::number(n) + " digits")) << digits + ".99";
        }
        QTest::newRow("377,777.77") << "377777.77";
        QTest::newRow("123,456,789.99") << "123456789.99";
    }
    void wordsPrintWithinTheirBoxes()
    {
        QFETCH(QString, amount);
        m_db->con().exec(QStringLiteral("UPDATE tblBankDetails SET fontDate = 12, fontPay = 12, fontFigurs = 12, "
                                        "fontAmount = 12, fontRef = 12"));
        m_db->con().exec(QStringLiteral("UPDATE tblBankSettings SET curname = 'Dollars' WHERE AccAutokey = ?"), m_acc);
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->Combo1->setCurrentText(QStringLiteral("Northwind Traders"));
        f->Text1->setText(amount);
        f->Command1_Click();
        if (!answers.messages.isEmpty()) {
            QVERIFY2(answers.lastText() == entry::wordsTooLongMessage || answers.lastText() == entry::figureTooWideMessage,
                     qPrintable(answers.lastText()));
            f->Command2_Click();
            QVERIFY(!frmPrevew::isLoaded());
            return;
        }
        f->Command2_Click();
        QVERIFY(frmPrevew::isLoaded());
        // On the preview: each text within its box.
        const ChequeRender &shown = frmPrevew::instance()->cheque();
        for (const char *name : {"Label9", "Label12", "Label10"}) {
            const RenderItem *item = shown.find(QString::fromLatin1(name));
            QFont font(item->font.name);
            font.setPointSizeF(item->font.size);
            font.setBold(item->font.bold);
            QVERIFY2(PrintTextMeasurer(font).widthTwips(item->text.trimmed()) <= item->rect.width(), name);
        }
        // On paper: line 1 within 960..7095 twips; on the line of words line
        // 2 and the figure each word within line 2's box (960..6135) or the
        // amount box (7200..9135).
        answers.answer(dialogs::Answer::No);
        QVERIFY(QTest::qWaitForWindowActive(frmPrevew::instance()));
        QVERIFY(realinput::press(Qt::Key_Return));
        QCOMPARE(m_session->files().size(), 1);
        const PdfText pdf = readPdfWords(m_session->files()[0], testsupport::Patience());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        int onLines = 0;
        for (const PdfWord &w : pdf.words) {
            auto within = [&](double left, double width) { return w.xMin >= left / 20 - 0.5 && w.xMax <= (left + width) / 20 + 0.5; };
            if (qAbs(w.yMin - 2160 / 20.0) < 3) {
                ++onLines;
                QVERIFY2(within(960, 6135), qPrintable(w.text));
            } else if (qAbs(w.yMin - 2640 / 20.0) < 3) {
                ++onLines;
                QVERIFY2(within(960, 5175) || within(7200, 1935), qPrintable(w.text));
            }
        }
        QVERIFY(onLines > 2);
    }

    // "Move Payee Right" pads the payee for the leaf; the register keeps the
    // name as typed.
    void paddedPayeeIsRecordedAsTyped()
    {
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        gPayeeRight = 1;
        f->Combo1->setCurrentText(QStringLiteral("Northwind Traders"));
        f->Text1->setText(QStringLiteral("2500"));
        f->Command1_Click(); // Words
        f->Command2->click();
        QVERIFY(frmPrevew::isLoaded());
        QVERIFY2(f->Combo1->currentText().size() > QStringLiteral("Northwind Traders").size(),
                 qPrintable(f->Combo1->currentText()));
        answers.answer(dialogs::Answer::Yes);
        QTest::keyClick(frmPrevew::instance(), Qt::Key_Return);
        gPayeeRight = 0;
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT party FROM tblChequeDet")).toString(),
                 QStringLiteral("Northwind Traders"));
    }

    // The cheque typed, printed or not: where the keys are when the
    // preview and its boxes have closed. After a print and after Esc the
    // clerk types the next payee with no click; a pass that failed keeps
    // the preview, with its Enter, for another try.
    void previewHandsTheKeysBack_data()
    {
        QTest::addColumn<int>("previewKey");
        QTest::addColumn<int>("questionKey"); // 0: no record question
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("rows");
        QTest::newRow("Enter, recorded") << int(Qt::Key_Return) << int(Qt::Key_Return) << "Cheque PDF" << 1 << 1;
        QTest::newRow("Enter, not recorded") << int(Qt::Key_Return) << int(Qt::Key_Escape) << "Cheque PDF" << 1 << 0;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "Cheque PDF" << 0 << 0;
        QTest::newRow("Enter, the pass fails") << int(Qt::Key_Return) << 0 << "Broken" << 0 << 0;
    }
    void previewHandsTheKeysBack()
    {
        QFETCH(int, previewKey);
        QFETCH(int, questionKey);
        QFETCH(QString, printer);
        QFETCH(int, files);
        QFETCH(int, rows);
        const testsupport::Patience patience;
        settings::save("Settings", "Printer", printer);
        RealBoxes boxes; // the notice, then the record question or the failure
        boxes.closeWith(Qt::Key_Return);
        if (questionKey)
            boxes.closeWith(Qt::Key(questionKey));
        frmMain *f = frmMain::instance();
        f->show();
        QVERIFY(inputcheck::waitForActive(f));
        f->Combo1->setEditText(QStringLiteral("Northwind Traders"));
        f->Text1->setFocus();
        QVERIFY(realinput::type("250"));
        QVERIFY(realinput::press(Qt::Key_Return)); // Words, then Print takes the focus
        QVERIFY(inputcheck::waitForFocus(f->Command2));
        QVERIFY(realinput::press(Qt::Key_Return));
        QVERIFY(frmPrevew::isLoaded());
        QVERIFY(inputcheck::waitForActive(frmPrevew::instance()));
        QVERIFY(realinput::press(Qt::Key(previewKey)));
        QVERIFY2(boxes.failures.isEmpty(), qPrintable(boxes.failures.join('|')));
        QCOMPARE(m_session->files().size(), files);
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tblChequeDet")).toInt(), rows);

        if (printer == "Broken") {
            QCOMPARE(boxes.texts.size(), 2); // the notice and the failure
            QVERIFY(frmPrevew::isLoaded());
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(),
                                      static_cast<QWidget *>(frmPrevew::instance()), patience.tryMs());
            return;
        }
        QVERIFY(!frmPrevew::isLoaded());
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(f), patience.tryMs());
        QVERIFY(inputcheck::waitForFocus(f->Combo1));
        f->Combo1->lineEdit()->selectAll();
        QVERIFY(realinput::type("zq"));
        QCOMPARE(f->Combo1->currentText(), QStringLiteral("zq"));
    }

    // A reprint prints from the window the clerk works in, which keeps the
    // keys, and the entry screen's focus stays where the clerk left it.
    void reprintLeavesTheKeysWhereTheyAre()
    {
        const testsupport::Patience patience;
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        f->Text1->setFocus();
        QWidget registerWindow;
        auto *box = new QLineEdit(&registerWindow);
        registerWindow.show();
        QVERIFY(inputcheck::waitForActive(&registerWindow));
        box->setFocus();
        QVERIFY(inputcheck::waitForFocus(box));
        reg::Reprint cheque;
        cheque.accBank = QStringLiteral("ABC-1");
        cheque.payee = QStringLiteral("Acme");
        cheque.date = QDate(2024, 6, 3);
        cheque.amount = Money::parse(QStringLiteral("75")).value;
        QCOMPARE(reg::reprintCheque(cheque), printing::PrintOutcome::Printed);
        QCOMPARE(m_session->files().size(), 1);
        QTest::qWait(100);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &registerWindow, patience.tryMs());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(f->focusWidget(), f->Text1);
    }

    // Other forms print through the screen's driver: its Words and Print in
    // the mode their flags set, with the outcome of each cheque.
    void driverPrintsInBatchModeAndTellsTheOutcome()
    {
        DialogAnswerer answers;
        frmMain *f = frmMain::instance();
        f->show();
        printing::EntryDriver *d = printing::entryDriver();
        QVERIFY(d);
        QCOMPARE(d->currentAccount(), m_acc);
        QCOMPARE(d->accountLabel(), QStringLiteral("ABC-1"));
        QCOMPARE(d->bankItems().size(), 1);
        QCOMPARE(d->bankItems()[0].accAutokey, m_acc);
        QVERIFY(!d->designing());

        gBatchMode = true;
        gAddToReport = true;
        d->fill({QStringLiteral("O'Brien & Sons"), QDate(2024, 6, 1), QStringLiteral("120.5"),
                 QStringLiteral("Rent"), QStringLiteral("000777")});
        QVERIFY(d->words());
        QCOMPARE(d->print(), printing::PrintOutcome::Printed);
        QCOMPARE(m_session->files().size(), 1);
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT party FROM tblChequeDet WHERE cno = 777")).toString(),
                 QStringLiteral("O'Brien & Sons"));

        // A printer that cannot start: reported, nothing recorded.
        settings::save("Settings", "Printer", "Broken");
        d->fill({QStringLiteral("Acme"), QDate(2024, 6, 2), QStringLiteral("10"), QString(), QStringLiteral("000778")});
        QVERIFY(d->words());
        QCOMPARE(d->print(), printing::PrintOutcome::Failed);
        QCOMPARE(m_db->con().scalar(QStringLiteral("SELECT COUNT(*) FROM tblChequeDet")).toInt(), 1);
        gBatchMode = false;
        gAddToReport = false;

        // Words refuses an amount that is no number.
        d->fill({QStringLiteral("Acme"), QDate(2024, 6, 2), QStringLiteral("ten"), QString(), std::nullopt});
        QVERIFY(!d->words());

        // A reprint for another account than the one shown is refused.
        gReprint = true;
        gReprintBank = QStringLiteral("XYZ-9");
        d->fill({QStringLiteral("Acme"), QDate(2024, 6, 2), QStringLiteral("10"), QString(), std::nullopt});
        QVERIFY(d->words());
        QCOMPARE(d->print(), printing::PrintOutcome::Refused);
        gReprint = false;
        gReprintBank.clear();
        frmFoil::unload();
        frmMain::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!printing::entryDriver());
    }
};

VELLUMO_TEST(TstEntryPrint)
#include "TstEntryPrint.moc"
