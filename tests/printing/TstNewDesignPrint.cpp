#include "DialogAnswerer.h"
#include "FixtureDb.h"
#include "Patience.h"
#include "PdfWords.h"
#include "PrintFixture.h"
#include "RulerRegistry.h"
#include "TestRegistry.h"
#include "RealInput.h"
#include "UserInput.h"
#include "InputCheck.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/printing/Feeds.h"
#include "designs/DesignMode.h"
#include "designs/WidgetPlace.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "masters/frmAccList.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "printing/frmPrev.h"
#include "printing/frmPrevew.h"
#include "shell/frmMdi.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using designs::placeTwips;

namespace {

QVariantMap designRow(db::Connection &con, qint64 acc)
{
    QVariantMap row;
    db::Statement st = con.query(QStringLiteral("SELECT * FROM tblBankDetails WHERE AccAutokey = ?"), acc);
    if (st.next()) {
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(st.columnName(i).toLower(), st.value(i));
    }
    return row;
}

// A field of the cheque printed whole in its box (twips from the page's
// corner), its first word at the box's top-left within half a point.
void checkFieldAt(const QString &pdfPath, const QString &text, const QRectF &twipsBox,
                  const testsupport::Patience &patience)
{
    const PdfText pdf = readPdfWords(pdfPath, patience);
    QVERIFY2(pdf.ok, qPrintable(pdf.error));
    const QString differs = pdf.fieldDifference(text, twipsBox);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace

// An administrator designs a new account as a user would, with the mouse
// and keys: a handle drag widens a field, the screen's corner grows the
// cheque, leaving design mode stores it; the very first cheque typed then
// previews at the new size and prints, in the portrait feed and in the
// "Landscape Center" feed, whose offset follows the new width.
class TstNewDesignPrint : public QObject {
    Q_OBJECT
    QTemporaryDir m_registryDir;
    std::unique_ptr<QTemporaryDir> m_store;
    std::unique_ptr<FixtureDb> m_db;
    std::unique_ptr<EntryPrintSession> m_session;

    // A click on the tool-bar window's "Design Chq"; with pickFirst, the
    // first account is picked in the account list that the click opens.
    void clickDesignButton(bool pickFirst = false)
    {
        frmMdi *mdi = frmMdi::instance();
        const QPoint at = userinput::centreOf(mdi->Image9);
        QCOMPARE(userinput::widgetAt(mdi, at), mdi->Image9);
        userinput::press(mdi, at);
        if (pickFirst) {
            QTimer::singleShot(0, [] {
                frmAccList *list = frmAccList::instance();
                list->FG->selectRow(0);
                list->Command4->click();
            });
        }
        userinput::release(at); // the button acts on the release
    }

    // Types a cheque, Words, Print, and Enter in the preview (Yes: record).
    QString typeAndPrint(DialogAnswerer &answers, const QString &payee)
    {
        frmMain *f = frmMain::instance();
        userinput::click(f, userinput::centreOf(f->Combo1));
        if (!inputcheck::waitForFocus(f->Combo1) || !realinput::type(payee))
            return QStringLiteral("the payee box does not have the keys");
        userinput::click(f, userinput::centreOf(f->Text1));
        if (!inputcheck::waitForFocus(f->Text1) || !realinput::type(QStringLiteral("2500")))
            return QStringLiteral("the amount box does not have the keys");
        userinput::click(f, userinput::centreOf(f->Command1)); // Words
        answers.answer(dialogs::Answer::Ok);                     // the notice
        userinput::click(f, userinput::centreOf(f->Command2)); // Print
        if (!frmPrevew::isLoaded())
            return QStringLiteral("no preview: ") + answers.texts().join(u'|');
        frmPrevew *p = frmPrevew::instance();
        if (p->size() != QSize(twips::toPixelsX(f->mWidth), twips::toPixelsY(f->mHight)))
            return QStringLiteral("preview of %1 x %2").arg(p->width()).arg(p->height());
        if (!inputcheck::waitForFocus(p))
            return QStringLiteral("the preview does not have the keys");
        answers.answer(dialogs::Answer::Yes); // record
        const int before = m_session->files().size();
        if (!realinput::press(Qt::Key_Return))
            return QStringLiteral("no widget has the keys for Enter");
        if (m_session->files().size() != before + 1)
            return QStringLiteral("Enter printed nothing: ") + answers.texts().join(u'|');
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(registerRulerIn(m_registryDir), 0);
    }
    void cleanupTestCase() { qunsetenv("VELLUMO_CLASS_REGISTRY"); }

    void init()
    {
        m_store = std::make_unique<QTemporaryDir>();
        settings::setStoreFolder(m_store->path());
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
        QVERIFY(OpenCon());
        QVERIFY(OpenImageCon());
        m_session = std::make_unique<EntryPrintSession>(*m_db);
    }
    void cleanup()
    {
        m_session.reset();
        m_db.reset();
    }

    void designNewAccountAndPrintTheFirstCheque()
    {
        const testsupport::Patience patience;
        DialogAnswerer answers;
        const qint64 acc = m_db->addAccount(m_db->firstCompany(), "HSBC", "HSBC Bank", "12345");
        frmMdi *mdi = frmMdi::instance();
        frmMain *f = frmMain::instance();
        mdi->show();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));

        // "Design Chq", the account picked in the list.
        clickDesignButton(true);
        QVERIFY(f->design()->isDesigning());
        QCOMPARE(f->txtCno->text(), QString("000000"));

        // A click selects words line 1; its bottom-right handle widens it by 45 pixels.
        userinput::click(f, f->Text2->mapToGlobal(QPoint(5, 5)));
        QCOMPARE(f->design()->selControl(), f->Text2);
        const QRectF wordsBefore = placeTwips(f->Text2);
        QWidget *handle = f->design()->handle(4);
        const QPoint grip = userinput::centreOf(handle);
        QCOMPARE(userinput::widgetAt(f, grip), handle);
        userinput::drag(f, grip, grip + QPoint(45, 0));
        QCOMPARE(f->design()->dragMode(), designs::DesignMode::Idle);
        const QRectF wordsAfter = placeTwips(f->Text2);
        QVERIFY2(wordsAfter.width() > wordsBefore.width() + 40 * designs::twipsPerPixelX(),
                 qPrintable(QString::number(wordsAfter.width())));

        // The screen's bottom-right corner grows the cheque by 40 × 20 pixels.
        const QSize sizeBefore = f->size();
        const QPoint corner = f->mapToGlobal(QPoint(f->width() - 1, f->height() - 1));
        QCOMPARE(userinput::widgetAt(f, corner)->objectName(), QString("sizeBorder"));
        userinput::drag(f, corner, corner + QPoint(40, 20));
        QCOMPARE(f->size(), sizeBefore + QSize(40, 20));

        // The starting number, typed; "Design Chq" again stores the design.
        userinput::click(f, userinput::centreOf(f->txtCno));
        QTRY_COMPARE(QApplication::focusWidget(), f->txtCno);
        QVERIFY(realinput::press(Qt::Key_End));
        for (int i = 0; i < 6; ++i)
            QVERIFY(realinput::press(Qt::Key_Backspace));
        QVERIFY(realinput::type(QStringLiteral("000100")));
        clickDesignButton();
        QVERIFY(!f->design()->isDesigning());
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.texts().join(u'|')));

        const QVariantMap row = designRow(m_db->con(), acc);
        const int width = twips::toPixelsX(10305) * 15 + 40 * 15;
        QCOMPARE(qRound(twips::fromPixelsX(sizeBefore.width() + 40)), width);
        QCOMPARE(row["chqwidth"].toInt(), width);
        QCOMPARE(row["chqheight"].toInt(), qRound(twips::fromPixelsY(sizeBefore.height() + 20)));
        QCOMPARE(row["wordswidth"].toDouble(), wordsAfter.width());
        // The screen holds what loading the design gives, its size for the preview among it.
        QCOMPARE(f->mWidth, row["chqwidth"].toInt());
        QCOMPARE(f->mHight, row["chqheight"].toInt());
        QCOMPARE(f->size(), sizeBefore + QSize(40, 20));
        QCOMPARE(f->Label6->text(), QString("HSBC-12345"));

        // The first cheque: previewed at the new size, Enter prints it.
        QString failed = typeAndPrint(answers, QStringLiteral("Northwind Traders"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(!frmPrevew::isLoaded());
        QCOMPARE(m_db->con().scalar("SELECT count(*) FROM tblChequeDet WHERE AccAutokey = ?", acc).toInt(), 1);
        const QRectF payee(row["payleft"].toDouble(), row["paytop"].toDouble(), row["paywidth"].toDouble(),
                           row["payheight"].toDouble());
        checkFieldAt(m_session->files().last(), QStringLiteral("Northwind Traders"), payee, patience);

        // "Landscape Center": the leaf stands against the page's right edge,
        // so the new width moves every field.
        settings::save("Settings", "Orintation", "Landscape Center");
        failed = typeAndPrint(answers, QStringLiteral("Contoso Ltd"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QSizeF page(16838, 11906); // A4 across
        const QSizeF leaf(f->mWidth, f->mHight);
        const QPointF offset = printing::landscapeOffset(printing::LandscapeMethod::PrintLandCenter, page, leaf);
        QCOMPARE(offset.x(), page.width() - width);
        checkFieldAt(m_session->files().last(), QStringLiteral("Contoso Ltd"), payee.translated(offset), patience);
    }
};

VELLUMO_TEST(TstNewDesignPrint)
#include "TstNewDesignPrint.moc"
