#include "ChequeSample.h"
#include "FixtureDb.h"
#include "Patience.h"
#include "TestRegistry.h"
#include "core/printing/ChequeDraw.h"
#include "printing/frmPrevew.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// The page of a PDF as a picture at 96 dots per inch (pdftoppm, poppler-utils).
QImage pdfPicture(const QString &pdf, const QString &stem)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "96", "-png", "-singlefile", pdf, stem});
    if (!p.waitForFinished(testsupport::Patience().leftMs()) || p.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// How much of the ink in a field's box the two pictures share: the pixels
// dark in both over the pixels dark in either.
double sharedInk(const QImage &a, const QImage &b, const QRectF &twipsBox)
{
    const QRect box(int(twipsBox.left() / 15), int(twipsBox.top() / 15), int(twipsBox.width() / 15) + 1,
                    int(twipsBox.height() / 15) + 1);
    int both = 0, either = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const bool inkA = qGray(a.pixel(x, y)) < 128;
            const bool inkB = qGray(b.pixel(x, y)) < 128;
            both += inkA && inkB;
            either += inkA || inkB;
        }
    return either == 0 ? 0 : double(both) / either;
}

} // namespace

// The preview shows what prints: one cheque, shown on the preview and
// printed into a PDF, puts its ink in the same places, whichever way its
// texts are written.
class TstPreviewMatchesPrint : public QObject {
    Q_OBJECT
    // The preview opens the program's database: a fixture's, never the
    // one beside the test program.
    std::unique_ptr<FixtureDb> m_db;

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<FixtureDb>();
        m_db->useAsProgram();
    }
    void cleanup()
    {
        frmPrevew::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_db.reset();
    }

    void sameInk_data()
    {
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("font");
        QTest::newRow("English") << "ACME TRADING" << "Dollars One Thousand Two Hundred Thirty Four and "
                                 << "Arial";
        // As "Move Payee Right" and the Arabic words leave them: the payee
        // padded with blanks, the words with stars; both run right to left.
        QTest::newRow("Arabic") << QStringLiteral(u"شركة الأمل للتجارة") + QString(40, u' ')
                                << QStringLiteral(u"الف ومئتان واربعة وثلاثون درهم") + QString(30, u'*')
                                << "Arabic Transparent";
    }
    void sameInk()
    {
        QFETCH(QString, payee);
        QFETCH(QString, words);
        QFETCH(QString, font);
        ScreenCheque s = sampleScreenCheque();
        s.payee.text = payee;
        s.payee.font.name = font;
        s.words1.text = words;
        s.words1.font.name = font;
        const ChequeRender preview = printing::buildPreview(s);

        frmPrevew *shown = frmPrevew::instance();
        shown->setCheque(preview);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        const QImage onScreen = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("cheque.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(1200);
            QPainter painter(&writer);
            printing::scaleToTwips(painter);
            printing::drawPageImage(painter, printing::fillPrev(preview));
        }
        const QImage onPaper = pdfPicture(pdf, dir.filePath("page"));
        QVERIFY(!onPaper.isNull());

        for (const char *field : {"Label8", "Label9"}) {
            const double shared = sharedInk(onScreen, onPaper, preview.find(QString::fromLatin1(field))->rect);
            QVERIFY2(shared > 0.6, qPrintable(QStringLiteral("%1: %2").arg(field).arg(shared)));
        }
    }
};

VELLUMO_TEST(TstPreviewMatchesPrint)
#include "TstPreviewMatchesPrint.moc"
