// Every window that lists the payees lists them in the order of names,
// whatever the desktop's language: Émile among the E's, Ödön among the O's,
// Latin names before Cyrillic and Arabic ones, "All" where it sorts.
#include "AllForms.h"
#include "DesktopLocale.h"
#include "FixtureDb.h"
#include "FormsFixture.h"
#include "RealInput.h"
#include "TestRegistry.h"
#include "batch/BatchUi.h"
#include "batch/frmBPrint.h"
#include "batch/frmBatch.h"
#include "batch/frmManual.h"
#include "core/SharedState.h"
#include "entry/frmMain.h"
#include "masters/frmPartyLst.h"
#include "register/frmAdj.h"
#include "register/frmRecieve.h"
#include "register/frmRep.h"
#include "shell/ComboBoxes.h"
#include "vouchers/frmPVCh.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// In the order stored.
const QStringList stored{QStringLiteral("Zoë"),    "eve", QStringLiteral("Ярослав"), QStringLiteral("Ödön"), "Adam",
                         QStringLiteral("محمد"), "Zed", QStringLiteral("Émile"),   "Ola"};
// Accents and case give way to the letters: Émile precedes eve because m comes before v, and Ödön
// precedes Ola because d comes before l.
const QStringList sorted{"Adam", QStringLiteral("Émile"), "eve", QStringLiteral("Ödön"), "Ola", "Zed",
                         QStringLiteral("Zoë"), QStringLiteral("Ярослав"), QStringLiteral("محمد")};
// "All" is sorted like a name and not pinned to the top: it follows Adam, as d comes before l.
const QStringList sortedWithAll{"Adam", "All", QStringLiteral("Émile"), "eve", QStringLiteral("Ödön"), "Ola", "Zed",
                                QStringLiteral("Zoë"), QStringLiteral("Ярослав"), QStringLiteral("محمد")};

// processEvents() alone does not carry out deleteLater(), so those deletions are sent explicitly.
// The second round picks up what the first one posted.
void settle()
{
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void show(QWidget *w)
{
    w->show();
    settle();
}

// Reads the rows in the order the list holds them, without sorting, so the order itself is what
// gets compared.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Takes the text from the model, which also covers rows scrolled out of view.
QStringList column(const QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// The payee box the manual batch puts into a payee cell.
QStringList manualCellNames()
{
    frmManual *f = frmManual::instance();
    // Asks the delegate for the editor of the first row directly, without opening it in the grid.
    // The editor therefore belongs to this function, which deletes it after copying the names.
    QWidget *editor = f->fg->itemDelegate()->createEditor(f->fg->viewport(), QStyleOptionViewItem(),
                                                          f->fg->model()->index(0, batch::ColPayee));
    auto *box = qobject_cast<QComboBox *>(editor);
    // If the editor is no combo box, a one-line list is returned in place of a crash; it matches
    // no expected list and appears in the failure message.
    const QStringList out = box ? listNames(box) : QStringList{QStringLiteral("(no payee box in the cell)")};
    delete editor;
    return out;
}

} // namespace

class TstPayeeLists : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> fx;

private Q_SLOTS:
    // Inserts the names unsorted, so a window that shows them in stored order fails. Every name
    // also goes into the one batch RENT, which makes that batch's payee list comparable with the
    // full list.
    void init()
    {
        fx = std::make_unique<FormsFixture>();
        for (const QString &name : stored) {
            fx->db().con().exec(
                QStringLiteral("INSERT INTO tblPartyName (compAutokey, partyname, active) VALUES (?, ?, '1')"),
                gCompAutokey, name);
            fx->db().con().exec(
                QStringLiteral("INSERT INTO tblbatchmain (compautokey, batchname, partyname) VALUES (?, 'RENT', ?)"),
                gCompAutokey, name);
        }
    }
    void cleanup()
    {
        // The windows go first, while the fixture and its database still exist.
        allforms::unloadAll();
        fx.reset();
    }

    void everyPayeeList_data()
    {
        QTest::addColumn<QString>("locale");
        // These languages disagree about the order. Swedish puts Ö after Z, which would move Ödön
        // behind Zoë, and plain code order in "C" would put "eve" behind "Zed".
        for (const char *name : {"C", "en_US", "de_DE", "fr_FR", "sv_SE", "tr_TR", "ru_RU", "ar_AE"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everyPayeeList()
    {
        QFETCH(QString, locale);
        // Stands before the first window is shown, so the lists are filled under the locale being
        // tested.
        testsupport::DesktopLocale desktop(locale);
        // The names are fetched by a function, so they are read at the comparison, once every
        // window is up. The reference member is fine because the expected lists live as long as
        // the program.
        struct List {
            const char *name;
            std::function<QStringList()> names;
            const QStringList &expected;
        };
        show(frmMain::instance());
        frmRep *rep = frmRep::instance();
        show(rep);
        show(frmAdj::instance());
        show(frmRecieve::instance());
        // This window is opened by its own static function and not by show(), so the events are
        // settled separately.
        frmPartyLst::showForm(nullptr);
        settle();
        frmBatch *batch = frmBatch::instance();
        show(batch);
        // The payees of a batch are listed once it is chosen; without this step lstComp would have
        // nothing to compare.
        QVERIFY(realinput::chooseInDroppedList(batch->cmbBatch, QStringLiteral("RENT")));
        frmBPrint *print = frmBPrint::instance();
        show(print);
        QVERIFY(print->OptCompany->isChecked()); // the payees, not the batches
        show(frmManual::instance());
        show(frmPVCh::instance());
        const std::vector<List> lists{
            {"entry screen", [] { return listNames(frmMain::instance()->Combo1); }, sorted},
            {"payee list box", [] { return listNames(frmPartyLst::instance()->cmbComp); }, sorted},
            {"payee list grid", [] { return column(frmPartyLst::instance()->FG, 2); }, sorted},
            {"register, day", [rep] { return listNames(rep->Combo1); }, sortedWithAll},
            {"register, interval", [rep] { return listNames(rep->Combo3); }, sortedWithAll},
            {"register, prepared", [rep] { return listNames(rep->PcmbParty); }, sortedWithAll},
            {"issued cheque", [] { return listNames(frmAdj::instance()->Combo1); }, sorted},
            {"received cheque", [] { return listNames(frmRecieve::instance()->Combo1); }, sorted},
            {"batch payees", [batch] { return items(batch->lstComp); }, sorted},
            {"batch printing", [print] { return listNames(print->cmbBatch); }, sorted},
            {"manual batch cell", manualCellNames, sorted},
            {"cheque and voucher", [] { return listNames(frmPVCh::instance()->txtPay); }, sorted},
        };
        // The first list that differs ends the run for this locale, and the message gives its name
        // and the order found. Lists after it are then not checked.
        for (const List &l : lists)
            QVERIFY2(l.names() == l.expected, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(l.name),
                                                                                    l.names().join(u','))));
    }
};

VELLUMO_TEST(TstPayeeLists)
#include "TstPayeeLists.moc"
