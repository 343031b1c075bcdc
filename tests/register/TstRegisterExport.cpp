#include "RegisterGui.h"
#include "TestRegistry.h"
#include "UserActions.h"
#include "core/register/RegisterModel.h"
#include "platform/desktop/OpenUrl.h"
#include "platform/settings/Settings.h"
#include "platform/workbook/Workbook.h"
#include "register/frmRep.h"
#include "register/eXportGrid.h"
#include "shell/MainWindows.h"

#include <QApplication>
#include <QDateEdit>
#include <QTabWidget>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QRegularExpression>
#include <clocale>
#include <zip.h>

namespace {

// Every part of an .xlsx package by its name; its creation and change
// times masked.
QMap<QString, QByteArray> packageParts(const QString &path)
{
    QMap<QString, QByteArray> parts;
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f || zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) {
            if (f)
                zip_fclose(f);
            continue;
        }
        QByteArray bytes(qsizetype(st.size), '\0');
        const zip_int64_t read = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        bytes.truncate(qsizetype(qMax<zip_int64_t>(read, 0)));
        static const QRegularExpression moment(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ"));
        parts.insert(QString::fromUtf8(st.name), QString::fromUtf8(bytes).replace(moment, QStringLiteral("(time)")).toUtf8());
    }
    zip_discard(z);
    return parts;
}

} // namespace

// "To Excel": the grid in a new workbook of the documents folder, opened
// with the desktop's program; and the start-up reminder.
class TstRegisterExport : public QObject {
    Q_OBJECT
    std::unique_ptr<RegisterGui> m_gui;
    QList<QUrl> m_opened;
    bool m_opens = true;
    desktop::OpenHandler m_oldOpen;

    QStringList workbooks()
    {
        return QDir(exportgrid::documentsFolder()).entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    }

private Q_SLOTS:
    void init()
    {
        m_gui = std::make_unique<RegisterGui>();
        m_opened.clear();
        m_opens = true;
        m_oldOpen = desktop::setOpenHandler([this](const QUrl &url) {
            m_opened << url;
            return m_opens;
        });
        QDir(exportgrid::documentsFolder()).removeRecursively();
    }
    void cleanup()
    {
        desktop::setOpenHandler(m_oldOpen);
        QDir(exportgrid::documentsFolder()).removeRecursively();
        QFile::remove(exportgrid::documentsFolder());
        m_gui.reset();
    }

    void toExcelWritesAndOpens()
    {
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        f->FG->setColumnHidden(reg::ColRef, true); // a column of no width is left out
        ui::click(f->Command9);
        QCOMPARE(m_gui->answers.messages.size(), 0);
        const QStringList files = workbooks();
        QCOMPARE(files.size(), 1);
        QVERIFY2(files[0].startsWith("Cheque List ") && files[0].endsWith(".xlsx"), qPrintable(files[0]));
        const QString path = QDir(exportgrid::documentsFolder()).filePath(files[0]);
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});

        const auto wb = workbook::Workbook::open(path);
        QCOMPARE(wb->sheetNames(), QStringList{"Cheque List"});
        const workbook::Range r = wb->usedRange(0);
        QCOMPARE(r.columnCount, 12); // thirteen columns less the reference
        QCOMPARE(r.rowCount(), 7);   // header, brought forward, four rows, total (the last row is empty)
        QCOMPARE(r.rows[0].mid(0, 4), (QStringList{"Key", "No.", "Entry Date", "Pay Against"}));
        QCOMPARE(r.rows[0][10], QString("User"));
        // The key and user columns, a text number with its zeros, a date cell.
        const QStringList row = r.rows[2];
        QCOMPARE(row[0], QString::number(m_gui->fx->issuedFeb1));
        QCOMPARE(row[4], QString("2024-02-01"));
        QCOMPARE(row[6], QString("000012"));
        QCOMPARE(row[8], QString("25.50"));
        QCOMPARE(row[10], QString("Admin"));
        QCOMPARE(r.rows[1][3], QString("Brought Forward"));
        QCOMPARE(r.rows[6][3], QString("Total"));
    }

    // The same workbook whatever the desktop's locale: under a comma-decimal
    // or a right-to-left one every part equals the one written under
    // C.UTF-8 (its creation time aside), the column widths, margins and font
    // sizes written with a point as a spreadsheet program reads them.
    void sameFileUnderEveryLocale_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("comma decimal") << QByteArray("de_DE.UTF-8");
        QTest::newRow("right to left") << QByteArray("ar_AE.UTF-8");
    }
    void sameFileUnderEveryLocale()
    {
        QFETCH(QByteArray, locale);
        // The numbers' locale as the process's start-up set it.
        const QByteArray numberLocale = std::setlocale(LC_NUMERIC, nullptr);
        frmRep *f = m_gui->openReports();
        m_gui->showPeriod(f, RegisterFixture::from, RegisterFixture::to);
        // The locales this entry runs under, put back as found.
        const QByteArray before = std::setlocale(LC_ALL, nullptr);
        const QLocale qtBefore;
        const auto restore = qScopeGuard([before, qtBefore] {
            std::setlocale(LC_ALL, before.constData());
            QLocale::setDefault(qtBefore);
        });
        auto exportUnder = [&](const QByteArray &name) {
            // As the application object sets it from the desktop's; the
            // numbers keep what start-up made of them.
            if (!std::setlocale(LC_ALL, name.constData()))
                return QMap<QString, QByteArray>{{"no locale", name + " is not available (scripts/setup makes it)"}};
            std::setlocale(LC_NUMERIC, numberLocale.constData());
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            QDir(exportgrid::documentsFolder()).removeRecursively();
            ui::click(f->Command9);
            const QStringList files = workbooks();
            return files.size() == 1 ? packageParts(QDir(exportgrid::documentsFolder()).filePath(files[0]))
                                     : QMap<QString, QByteArray>();
        };
        const QMap<QString, QByteArray> reference = exportUnder("C.UTF-8");
        const QByteArray sheet = reference.value("xl/worksheets/sheet1.xml");
        QVERIFY2(sheet.contains("<pageMargins left=\"0.7\""), sheet.constData());
        QVERIFY2(sheet.contains("<col min=\"1\" max=\"1\" width=\""), sheet.constData());
        const QMap<QString, QByteArray> parts = exportUnder(locale);
        QCOMPARE(parts.keys(), reference.keys());
        for (auto it = reference.cbegin(); it != reference.cend(); ++it)
            QVERIFY2(parts.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(" differs:\n") + QString::fromUtf8(parts.value(it.key()))));
        QCOMPARE(m_gui->answers.messages.size(), 0);
    }

    // A workbook no program opens is named and kept; one that cannot be
    // written leaves no file.
    void failuresAreReported()
    {
        frmRep *f = m_gui->openReports();
        m_opens = false;
        ui::click(f->Command9);
        QCOMPARE(workbooks().size(), 1);
        QVERIFY2(m_gui->answers.lastText().contains(workbooks()[0]), qPrintable(m_gui->answers.lastText()));

        QDir(exportgrid::documentsFolder()).removeRecursively();
        // Where the documents folder should be, a file: nothing can go there.
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QFile block(documents);
        QVERIFY(block.open(QIODevice::WriteOnly));
        block.close();
        const int opened = int(m_opened.size());
        ui::click(f->Command9);
        QVERIFY2(m_gui->answers.lastText().startsWith("Error: ")
                     && m_gui->answers.lastText().endsWith("in procedure Sheet2Excel of Form modFlexExcel"),
                 qPrintable(m_gui->answers.lastText()));
        QCOMPARE(m_gui->answers.messages.last().icon, dialogs::Icon::Critical);
        QCOMPARE(m_opened.size(), opened);
        QCOMPARE(QDir(QFileInfo(documents).absolutePath()).entryList({"*.xlsx", ".*.xlsx*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A cheque due within the reminder's days opens the register modally on
    // the period from today, owned by the entry screen; nothing due, nothing.
    void reminderAtStartUp()
    {
        const QDate today = QDate::currentDate();
        shell::showReminder(3);
        QVERIFY(!frmRep::isLoaded());

        const qint64 due = m_gui->fx->db.addCheque({.acc = m_gui->fx->abc, .cno = 50, .amt = 75,
                                                    .party = QStringLiteral("Due Soon"), .cdate = today.addDays(3)});
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(frmRep::isLoaded() && frmRep::instance()->isVisible());
            frmRep *f = frmRep::instance();
            const auto close = qScopeGuard([f] { f->close(); });
            QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(f));
            QCOMPARE(f->windowTitle(), QString("Reminder Report for Comming 3 Days. Press 'esc' to Close"));
            QCOMPARE(f->parentWidget()->objectName(), QString("frmMain"));
            QCOMPARE(f->FrameTab1->currentIndex(), 1);
            QCOMPARE(f->dt1->date(), today);
            QCOMPARE(f->dt2->date(), today.addDays(3));
            QCOMPARE(f->model()->rowAt(1)->CAutokey, due);
            // Printing is refused there; Esc closes it.
            ui::clickTab(f->FrameTab1, 2);
            ui::click(f->Command10);
            QCOMPARE(m_gui->answers.lastText(), QString("Sorry... Cannot Print from Reminder Window"));
            QVERIFY(realinput::press(Qt::Key_Escape));
            seen = true;
        });
        shell::showReminder(3);
        QVERIFY(seen);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmRep::isLoaded());
        // The next Reports opens the register in its own mode again.
        QCOMPARE(m_gui->openReports()->windowTitle(), QString("PDC Details.."));
    }

    // A reminder whose query fails says why and opens nothing; start-up goes on.
    void failedReminderIsReported()
    {
        m_gui->fx->db.addCheque({.acc = m_gui->fx->abc, .cno = 51, .amt = 5,
                                 .party = QStringLiteral("Due Soon"), .cdate = QDate::currentDate()});
        m_gui->fx->db.con().execute(QStringLiteral("ALTER TABLE tblLogin RENAME TO tblLoginGone"));
        shell::showReminder(3);
        QCOMPARE(m_gui->answers.messages.size(), 1);
        QVERIFY2(m_gui->answers.lastText().startsWith("The post-dated cheques could not be read"),
                 qPrintable(m_gui->answers.lastText()));
        QVERIFY2(m_gui->answers.messages[0].detail.contains("tblLogin"), qPrintable(m_gui->answers.messages[0].detail));
        QVERIFY(!frmRep::isLoaded());
    }
};

VELLUMO_TEST(TstRegisterExport)
#include "TstRegisterExport.moc"
