#include "AllForms.h"
#include "batch/frmBPrint.h"
#include "batch/frmManual.h"
#include "DialogAnswerer.h"
#include "EntryFixture.h"
#include "FixtureDb.h"
#include "FormsFixture.h"
#include "TestRegistry.h"
#include "core/MainMod.h"
#include "core/SharedState.h"
#include "core/WindowPlacement.h"
#include "entry/ChangeLabel.h"
#include "entry/MenuPopup.h"
#include "entry/frmFoil.h"
#include "entry/frmMain.h"
#include "maintenance/frmUpgrade.h"
#include "shell/frmLogin.h"
#include "platform/settings/Settings.h"
#include "shell/FormUtil.h"
#include "shell/Startup.h"
#include "shell/WindowDialogs.h"
#include "shell/modLang.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScopeGuard>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAbstractSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString();
}

// Where a control shows its text, in its parent's coordinates: a label's
// text where its alignment puts it; the whole box of a button or of a box to
// type in. Empty for a control that shows no text.
QRect textPlace(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return {};
        const QFontMetrics m = label->fontMetrics();
        const QStringList lines = label->text().split(u'\n');
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, m.horizontalAdvance(line));
        const QSize size = label->wordWrap() ? QSize(label->contentsRect().width(), label->heightForWidth(label->width()))
                                             : QSize(widest, m.height() * int(lines.size()));
        // A line's box is a little taller than its letters.
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, label->contentsRect())
            .translated(label->pos())
            .adjusted(0, 1, 0, -1);
    }
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w))
        return w->geometry();
    return {};
}

// The width a grid's column title needs in its header: the text and the
// header's margin on either side.
int titleNeed(const QHeaderView *header, int section)
{
    const QString title = header->model()->headerData(section, header->orientation()).toString();
    if (title.isEmpty())
        return 0;
    QFont font = header->font();
    if (const QVariant f = header->model()->headerData(section, header->orientation(), Qt::FontRole); f.isValid())
        font = f.value<QFont>();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(font).horizontalAdvance(title) + 2 * margin;
}

// Every cell of the grid that its column cuts or wraps: "grid row,column: text".
QStringList cutCells(const QTableView *grid)
{
    QStringList cut;
    const QAbstractItemModel *model = grid->model();
    // The room the item view gives a cell's text: a margin on either side.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 2)
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            const int need = metrics.horizontalAdvance(text) + 2 * margin;
            if (!text.isEmpty() && (need > grid->columnWidth(c) || grid->wordWrap()))
                cut << QStringLiteral("%1 %2,%3: \"%4\" lacks %5 px")
                           .arg(grid->objectName())
                           .arg(r)
                           .arg(c)
                           .arg(text)
                           .arg(need - grid->columnWidth(c));
        }
    }
    return cut;
}

const QSize smallScreen(1366, 768);

} // namespace

class TstFormCaptions : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> m_forms;

    // Every caption of every form that its control cuts: "form/control: text".
    QStringList cutCaptions()
    {
        QStringList cut;
        for (const allforms::Form &f : allforms::forms()) {
            QWidget *form = f.load();
            form->show();
            QCoreApplication::processEvents();
            for (QWidget *w : form->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(form) || w->window() != form || formutil::outOfSight(w))
                    continue;
                // No text runs into another control's text.
                const QRect text = textPlace(w);
                for (QWidget *o : w->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                    if (text.isEmpty() || o == w || !o->isVisibleTo(form) || w->objectName() > o->objectName())
                        continue;
                    // A caption laid over another copy of itself (a title's shadow) is meant.
                    if (captionOf(w) == captionOf(o))
                        continue;
                    if (const QRect other = textPlace(o); !other.isEmpty() && text.intersects(other))
                        cut << QStringLiteral("%1/%2 runs into %3").arg(f.name, w->objectName(), o->objectName());
                }
                if (const int missing = formutil::captionShortfall(w))
                    cut << QStringLiteral("%1/%2: \"%3\" lacks %4 px")
                               .arg(f.name, w->objectName(), captionOf(w))
                               .arg(missing);
            }
        }
        allforms::unloadAll();
        return cut;
    }

    // Runs check over every control of every form, loaded and shown, with
    // the forms' own texts or the shipped English file.
    QStringList overAllForms(bool english, const std::function<void(const QString &, QWidget *, QStringList &)> &check)
    {
        gLangIndex = -1;
        if (english) {
            QComboBox box;
            if (!LoadLanguageList(nullptr, &box, QFileInfo(QStringLiteral(VELLUMO_LNG_DIR)).absolutePath()))
                return {QStringLiteral("no language file")};
            gLangIndex = 0;
        }
        QStringList found;
        for (const allforms::Form &f : allforms::forms()) {
            QWidget *form = f.load();
            form->show();
            QCoreApplication::processEvents();
            check(f.name, form, found);
        }
        allforms::unloadAll();
        return found;
    }
    static void languageRows()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("own texts") << false;
        QTest::newRow("English file") << true;
    }
    static bool shown(QWidget *w, QWidget *form)
    {
        return w->isVisibleTo(form) && w->window() == form && !formutil::outOfSight(w);
    }

private Q_SLOTS:
    void init()
    {
        m_forms = std::make_unique<FormsFixture>(QMap<QString, QVariant>{{"symbol", "$"}});
        gAmtLang = QStringLiteral("English");
    }
    void cleanup()
    {
        m_forms.reset();
        gLangIndex = -1;
    }

    // The list names every form class of the sources.
    void everyFormIsListed()
    {
        QStringList listed;
        for (const allforms::Form &f : allforms::forms())
            listed << f.name;
        listed.sort();
        const QStringList declared =
            allforms::formClassesInSources(QFileInfo(QStringLiteral(VELLUMO_FIXTURES "/../../src")).absoluteFilePath());
        QVERIFY(declared.contains("frmMain"));
        QCOMPARE(listed, declared);
    }

    // No caption of any form is cut, with the forms' own texts and with the
    // shipped English language file.
    void noCaptionIsCut_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("own texts") << false;
        QTest::newRow("English file") << true;
    }
    void noCaptionIsCut()
    {
        QFETCH(bool, english);
        gLangIndex = -1;
        if (english) {
            QComboBox box;
            QVERIFY(LoadLanguageList(nullptr, &box, QFileInfo(QStringLiteral(VELLUMO_LNG_DIR)).absolutePath()));
            gLangIndex = 0;
        }
        const QStringList cut = cutCaptions();
        if (!cut.isEmpty())
            qWarning().noquote() << cut.join(u'\n');
        QVERIFY2(cut.isEmpty(), qPrintable(QString::number(cut.size()) + " captions are cut"));
    }

    // A control without a font of its own shows the forms' font in the face
    // the program maps it to, whatever face the desktop's generic one is
    // matched to for the locale.
    void controlsTakeTheFormsFont()
    {
        frmLogin *login = frmLogin::instance();
        const QFont font = login->Check1->font();
        QCOMPARE(font.family(), QString("MS Sans Serif"));
        QCOMPARE(font.pointSizeF(), 8.25);
        const QString face = QFontDatabase::hasFamily("MS Sans Serif") ? QString("MS Sans Serif")
                                                                         : QFont::substitute("MS Sans Serif");
        QCOMPARE(QFontInfo(font).family().toLower(), face.toLower());
        frmLogin::unload();
    }

    // The forms' face is mapped to the installed one nearest to the metrics
    // they were laid out in (Wine's Tahoma): every caption fits where it was
    // laid out, and making room for one (formutil::fitCaptions) stays a
    // safety net for wider faces.
    void captionsFitAsLaidOut_data() { languageRows(); }
    void captionsFitAsLaidOut()
    {
        QFETCH(bool, english);
        QCOMPARE(QFontInfo(formutil::fontOf("MS Sans Serif", 8.25)).family(), QString("Tahoma"));
        // Failing Tahoma, the installed face nearest to it in width.
        QCOMPARE(QFont::substitutes(QStringLiteral("MS Sans Serif")).join(u','),
                 QStringLiteral("Tahoma,Liberation Sans,DejaVu Sans").toLower());
        const QStringList fitted = overAllForms(english, [](const QString &name, QWidget *form, QStringList &out) {
            // The capture form is never shown (its button's caption is a
            // placeholder that Qt's wider button frame cuts).
            if (name == QLatin1String("frmShowCap"))
                return;
            for (QWidget *w : form->findChildren<QWidget *>())
                if (shown(w, form) && formutil::fittedByRoom(w))
                    out << name + u'/' + w->objectName();
        });
        QVERIFY2(fitted.isEmpty(), qPrintable(fitted.join(u'\n')));
    }

    // The system may match wider faces for the forms' fonts than this
    // machine does (another face for the locale's language, no Wine Tahoma):
    // no caption is cut then either.
    void noCaptionIsCutInWiderFaces_data()
    {
        QTest::addColumn<QString>("formFace");
        QTest::addColumn<double>("formPoints");
        QTest::addColumn<bool>("wineTahoma");
        QTest::newRow("Arabic desktop's face") << "DejaVu Sans" << 9.0 << true;
        QTest::newRow("no Wine Tahoma") << "MS Sans Serif" << 8.25 << false;
        QTest::newRow("both") << "DejaVu Sans" << 9.0 << false;
    }
    void noCaptionIsCutInWiderFaces()
    {
        QFETCH(QString, formFace);
        QFETCH(double, formPoints);
        QFETCH(bool, wineTahoma);
        const auto restore = qScopeGuard([] {
            QFontDatabase::removeAllApplicationFonts();
            shell::prepareProcess(); // its faces again
        });
        if (!wineTahoma)
            QFontDatabase::removeAllApplicationFonts();
        QFont forms(formFace);
        forms.setPointSizeF(formPoints);
        QApplication::setFont(forms);
        const QStringList cut = cutCaptions();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // A caption with no room beside it is shown a little smaller, never
    // below three quarters of its size, and at its own size again once its
    // text fits.
    void captionShownSmallerOnlyWhileItMust()
    {
        QWidget form;
        form.setObjectName("form");
        form.resize(300, 40);
        auto *label = new QLabel(&form);
        label->setObjectName("label");
        label->setFont(formutil::fontOf("Tahoma", 8.25));
        const QString text = QStringLiteral("Amount Block/$");
        const int whole = label->fontMetrics().horizontalAdvance(text);
        label->setGeometry(4, 8, whole * 9 / 10, 17);
        auto *box = new QLineEdit(&form);
        box->setGeometry(label->geometry().right() + 3, 8, 100, 20);
        struct Step {
            QString text;
            bool smaller;
        };
        for (const Step &step : {Step{text, true}, Step{"Amount", false}, Step{text + text, false}}) {
            label->setText(step.text);
            formutil::fitCaptions(&form);
            QCOMPARE(label->font().pointSizeF() < 8.25, step.smaller);
            QVERIFY(label->font().pointSizeF() >= 8.25 * 3 / 4);
            if (step.smaller)
                QCOMPARE(formutil::captionShortfall(label), 0);
        }
    }

    // Every column title of every grid shows whole in its column.
    void noGridTitleIsCut_data() { languageRows(); }
    void noGridTitleIsCut()
    {
        QFETCH(bool, english);
        const QStringList cut = overAllForms(english, [](const QString &name, QWidget *form, QStringList &out) {
            for (QTableView *grid : form->findChildren<QTableView *>()) {
                if (!shown(grid, form) || grid->horizontalHeader()->isHidden())
                    continue;
                const QHeaderView *header = grid->horizontalHeader();
                for (int c = 0; c < header->count(); ++c) {
                    // Columns of one or two pixels hold keys, out of sight on purpose.
                    if (header->isSectionHidden(c) || header->sectionSize(c) <= 2)
                        continue;
                    if (const int need = titleNeed(header, c); need > header->sectionSize(c))
                        out << QStringLiteral("%1/%2 column %3: \"%4\" lacks %5 px")
                                   .arg(name, grid->objectName())
                                   .arg(c)
                                   .arg(header->model()->headerData(c, Qt::Horizontal).toString())
                                   .arg(need - header->sectionSize(c));
                }
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // The batch grids and the upgrade's grid of the register, filled, show
    // every cell whole on one line: a long account text, payee, reference
    // and amount, and the dates.
    void noGridCellIsCut()
    {
        FixtureDb &db = m_forms->db();
        const qint64 acc = db.addAccount(db.firstCompany(), "CAZ", "Crédit Agricole", "123456789012");
        entryfixture::addDesign(db.con(), acc);
        entryfixture::addSettings(db.con(), acc);
        ChequeRow cheque;
        cheque.acc = acc;
        cheque.cno = 12;
        cheque.amt = 1234567.89;
        cheque.party = QStringLiteral("Établissements Zoë Müller & Söhne");
        cheque.ref = QStringLiteral("Invoice 2026/12/0001");
        cheque.odate = cheque.cdate = QDate(2026, 12, 15);
        db.addCheque(cheque);
        frmMain *screen = frmMain::instance();
        screen->admenu();
        const int item = entryfixture::banknameIndex(screen, "CAZ-123456789012");
        QVERIFY(item >= 0);
        screen->bankname[size_t(item)]->trigger();

        frmBPrint::showForm(nullptr);
        frmBPrint *bprint = frmBPrint::instance();
        QApplication::clipboard()->setText(cheque.party + "\t15-12-2026\t12\t" + cheque.ref + "\t1234567.89\r\n");
        QTest::mouseClick(bprint->Command9, Qt::LeftButton);
        QCOMPARE(bprint->FG->rowCount(), 1);

        frmManual::showForm();
        frmManual *manual = frmManual::instance();
        QTest::mouseClick(manual->Command9, Qt::LeftButton); // &Add Row

        frmUpgrade::showForm();
        frmUpgrade *upgrade = frmUpgrade::instance();
        upgrade->cmbBank1->setCurrentIndex(upgrade->cmbBank1->findText("CAZ-123456789012"));
        upgrade->cmbBank1_Click();
        QCOMPARE(upgrade->FG1->rowCount(), 1);

        QStringList cut;
        for (const QTableView *grid : {static_cast<QTableView *>(bprint->FG), static_cast<QTableView *>(manual->fg),
                                       static_cast<QTableView *>(upgrade->FG1)})
            cut << cutCells(grid);
        allforms::unloadAll();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Every item of a list box to pick from, and a password's dots, show
    // whole in their box.
    void noBoxTextIsCut_data() { languageRows(); }
    void noBoxTextIsCut()
    {
        QFETCH(bool, english);
        const QStringList cut = overAllForms(english, [](const QString &name, QWidget *form, QStringList &out) {
            for (QWidget *w : form->findChildren<QWidget *>()) {
                if (!shown(w, form))
                    continue;
                // The font list holds whatever faces the machine has installed:
                // its field scrolls, the list it drops down shows each whole.
                if (name == QLatin1String("frmSettings") && w->objectName() == QLatin1String("cmbFont")) {
                    if (const int missing = formutil::listShortfall(static_cast<QComboBox *>(w)))
                        out << QStringLiteral("%1/%2's list lacks %3 px").arg(name, w->objectName()).arg(missing);
                    continue;
                }
                if (const int missing = formutil::boxTextShortfall(w))
                    out << QStringLiteral("%1/%2 lacks %3 px").arg(name, w->objectName()).arg(missing);
            }
        });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Every window, with a desktop's frame around it, fits the free area of
    // a 1366 x 768 screen.
    void everyWindowFitsASmallScreen()
    {
        const QStringList tooBig = overAllForms(true, [](const QString &name, QWidget *form, QStringList &out) {
            // The tool-bar window takes the size its placement gives it on the
            // screen at hand (TstWindowPlacement).
            if (name == QLatin1String("frmMdi"))
                return;
            const QSize outer = form->size().grownBy(placement::frameAllowance);
            if (outer.width() > smallScreen.width() || outer.height() > smallScreen.height())
                out << QStringLiteral("%1: %2 x %3").arg(name).arg(outer.width()).arg(outer.height());
        });
        QVERIFY2(tooBig.isEmpty(), qPrintable(tooBig.join(u'\n')));
    }

    // A message box is wide enough for its title (a desktop shows "..." for
    // a title its window cannot hold), however short its text.
    void messageBoxTitlesFit_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("program's name") << QString() << "Saved";
        QTest::newRow("long title") << "Payment Voucher of the Company" << "OK?";
    }
    void messageBoxTitlesFit()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        dialogs::Message m;
        m.title = title.isEmpty() ? dialogs::defaultTitle() : title;
        m.text = text;
        const std::unique_ptr<QMessageBox> box = shell::messageBox(m, nullptr);
        box->show();
        QCoreApplication::processEvents();
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(m.title) + shell::titleBarButtonsRoom;
        QVERIFY2(box->width() >= need, qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(need)));
        QCOMPARE(box->windowTitle(), m.title);
    }

    // The totals line, copied from the entry screen on every change of the
    // amount, keeps clear of the words language even for a large total.
    void totalsLineKeepsClearOfTheLanguage()
    {
        frmMain *f = frmMain::instance();
        f->Label8->setText("Total Amount On 31-12-2026 -123456789012.99");
        frmFoil *strip = frmFoil::instance();
        QCOMPARE(strip->lblTot->text(), f->Label8->text());
        QCOMPARE(formutil::captionShortfall(strip->lblTot), 0);
        const QRect total = textPlace(strip->lblTot);
        QVERIFY(!total.intersects(textPlace(strip->Label7)));
        QVERIFY(!total.intersects(strip->cmbALang->geometry()));
        frmFoil::unload();
        frmMain::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

VELLUMO_TEST(TstFormCaptions)
#include "TstFormCaptions.moc"
