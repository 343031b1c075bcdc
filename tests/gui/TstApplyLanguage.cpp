/*
 * Runs LoadLanguageList and ApplyLanguage on small forms built in memory and compares the texts
 * their widgets end up with. A test that applies a language first lists a folder into a combo box,
 * then passes an index. ApplyLanguage gets neither the box nor the folder, so the index refers to
 * the shared list that the latest LoadLanguageList call left in lang::languageFiles(). Widgets
 * start with recognisable design texts, which lets a test tell a translated caption from an
 * untouched one. Message boxes raised while listing are recorded by a DialogAnswerer that lives
 * for one test row.
 */
#include "DialogAnswerer.h"
#include "TestRegistry.h"
#include "shell/modLang.h"

#include <QCheckBox>
#include <memory>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// The macro has to expand to a string literal, because it is joined to the rest of the path at
// compile time. LoadLanguageList takes the folder above the language files: the temporary folders
// used further down keep theirs in a subfolder LNG.
const QString fixtureApp = QStringLiteral(VELLUMO_FIXTURES "/lng/app");

// The parent owns and deletes the new widget, so callers may keep the plain pointer for as long as
// the parent lives.
template <class W>
W *add(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// The default text marks a label as untouched: a test that still finds "design" after
// ApplyLanguage knows that nothing was written to it.
QLabel *label(QWidget *parent, const QString &name, const QString &text = QStringLiteral("design"))
{
    auto *l = add<QLabel>(parent, name);
    l->setText(text);
    return l;
}

// A form like the ones the language files are written for: every control is
// found by its objectName, elements of control arrays as "Name(i)".
struct TestForm {
    // Owns the whole widget tree. The raw pointers below point into it and are valid only as long
    // as this struct lives.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    // label1Plain is named "Label1" and label1[i] "Label1(i)", so a lookup that ignored the index
    // would hit the wrong label.
    QLabel *lblHead, *label1Plain, *label1[3], *lblMsg, *lblEmpty, *lblCase, *image1, *lblInTab;
    QLineEdit *txtName;
    QComboBox *cboPick;
    QTableWidget *fg;
    QGroupBox *frame1;
    QCheckBox *check1;
    QRadioButton *option1_0;
    QPushButton *command1;
    QMenu *mnuFile;
    QAction *mnuOpen;
    QTabWidget *tabMain;
    QLabel *otherWindowLabel;

    // The form name selects the section of the language file, so tests pass another name to reach
    // another section, or an empty one to reach none.
    explicit TestForm(const QString &formName = QStringLiteral("frmTest"))
    {
        QWidget *f = form.get();
        f->setObjectName(formName);
        f->setWindowTitle("design title");
        lblHead = label(f, "lblHead");
        label1Plain = label(f, "Label1");
        for (int i = 0; i < 3; ++i)
            label1[i] = label(f, QStringLiteral("Label1(%1)").arg(i));
        lblMsg = label(f, "lblMsg");
        lblEmpty = label(f, "lblEmpty");
        lblCase = label(f, "lblCase");
        image1 = add<QLabel>(f, "Image1");
        // A QLabel shows either a pixmap or a text, and setting a text drops the pixmap. A pixmap
        // that is still there afterwards proves that no caption was written to this label.
        QPixmap pix(8, 8);
        pix.fill(Qt::red);
        image1->setPixmap(pix);
        txtName = add<QLineEdit>(f, "txtName");
        txtName->setText("typed");
        cboPick = add<QComboBox>(f, "cboPick");
        cboPick->addItems({"one", "two"});
        fg = add<QTableWidget>(f, "fg");
        fg->setRowCount(1);
        fg->setColumnCount(1);
        fg->setItem(0, 0, new QTableWidgetItem("cell"));
        frame1 = add<QGroupBox>(f, "Frame1");
        frame1->setTitle("design frame");
        // Parented to the frame and not to the form, so it is found only by a search that goes
        // deeper than the form's direct children.
        check1 = add<QCheckBox>(frame1, "Check1");
        check1->setText("design check");
        option1_0 = add<QRadioButton>(frame1, "Option1(0)");
        option1_0->setText("design option");
        command1 = add<QPushButton>(f, "Command1");
        command1->setText("design command");
        auto *bar = add<QMenuBar>(f, "menuBar");
        mnuFile = bar->addMenu("design file");
        // addMenu and addAction leave the object name empty, so it is set by hand; without it the
        // menu could not be matched to a key.
        mnuFile->setObjectName("mnuFile");
        mnuOpen = mnuFile->addAction("design open");
        mnuOpen->setObjectName("mnuOpen");
        tabMain = add<QTabWidget>(f, "tabMain");
        // The pages start without a parent because addTab hands them to the tab widget, which then
        // owns them.
        auto *page0 = new QWidget;
        auto *page1 = new QWidget;
        tabMain->addTab(page0, "design tab 0");
        tabMain->addTab(page1, "design tab 1");
        // Tab 1 is made current instead of the default first one. applyFirstFile expects the new
        // caption on tab 1 and the old one on tab 0, while lblInTab, on the hidden page 0, still
        // has to be translated.
        tabMain->setCurrentIndex(1);
        lblInTab = label(page0, "lblInTab");
        // A window the form owns is another form, with controls of its own.
        auto *other = add<QDialog>(f, "frmOther");
        // Has the same object name as the form's own lblHead, so a plain recursive search from the
        // form would find both.
        otherWindowLabel = label(other, "lblHead");
    }
};

QStringList boxItems(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

// Replaces an existing file. The result is false if the file can't be opened or takes fewer bytes
// than given; the QFile is closed when the function returns, so the contents are on hand for the
// code that reads them next.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TstApplyLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<DialogAnswerer> m_answerer;

private Q_SLOTS:
    // Qt Test calls this before each test row, so the messages counted in a test are those of that
    // row.
    void init() { m_answerer = std::make_unique<DialogAnswerer>(); }
    // Assigning a new answerer in init would build it before the old one is destroyed. Resetting
    // here keeps two of them from existing at once.
    void cleanup() { m_answerer.reset(); }

    // The list holds the valid files in name order; the bad file is reported
    // once by its bare name and does not shift the positions after it.
    void loadList()
    {
        TestForm t;
        QComboBox box;
        // An item from before the call; it must be gone from the refilled box.
        box.addItem("stale");
        // Created after addItem, because adding the first item moves the current index from -1 to
        // 0 and would be counted.
        QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
        QVERIFY(LoadLanguageList(t.form.get(), &box, fixtureApp));
        // Two files with the same display name are both listed. Merging them would put box rows
        // and file positions out of step.
        QCOMPARE(boxItems(box), QStringList({"Alpha", "Alpha"}));
        QCOMPARE(box.currentIndex(), -1);
        // The current index went from 0 to -1, yet no signal came out: filling the list must not
        // look like a choice by the user.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(lang::languageFiles().size(), 2);
        // The bad file gets no entry, so the next valid one is at 1. The upper-case ending is
        // accepted as well.
        QCOMPARE(lang::languageFiles().at(1).fileName, QStringLiteral("Beta_LNG.INI"));
        QCOMPARE(m_answerer->messages.size(), 1);
        QCOMPARE(m_answerer->messages.at(0).text, QStringLiteral("The language file bad_lng.ini is bad. Skipping."));
        QCOMPARE(m_answerer->messages.at(0).title, QStringLiteral("Error reading language file"));
    }

    void applyFirstFile()
    {
        TestForm t;
        QComboBox box;
        QVERIFY(LoadLanguageList(t.form.get(), &box, fixtureApp));
        ApplyLanguage(0, t.form.get());

        QCOMPARE(t.form->windowTitle(), QStringLiteral("Alpha Title"));
        QCOMPARE(t.lblHead->text(), QStringLiteral("Alpha Head"));
        // Element 2 of the array; malformed indexes name the plain "Label1".
        QCOMPARE(t.label1[2]->text(), QStringLiteral("Alpha Two"));
        QCOMPARE(t.label1[0]->text(), QStringLiteral("design"));
        QCOMPARE(t.label1[1]->text(), QStringLiteral("design"));
        QCOMPARE(t.label1Plain->text(), QStringLiteral("Plain by open paren"));
        // Controls without a caption keep their content; later keys still apply.
        QCOMPARE(t.txtName->text(), QStringLiteral("typed"));
        QCOMPARE(boxItems(*t.cboPick), QStringList({"one", "two"}));
        QCOMPARE(t.fg->item(0, 0)->text(), QStringLiteral("cell"));
        QVERIFY(!t.image1->pixmap().isNull());
        QVERIFY(t.image1->text().isEmpty());
        // Every kind of control that has a caption, inside frames and tab pages too.
        QCOMPARE(t.frame1->title(), QStringLiteral("Alpha Frame"));
        QCOMPARE(t.check1->text(), QStringLiteral("Alpha Check"));
        QCOMPARE(t.option1_0->text(), QStringLiteral("Alpha Option"));
        QCOMPARE(t.command1->text(), QStringLiteral("&Alpha"));
        QCOMPARE(t.mnuFile->title(), QStringLiteral("Alpha &File"));
        QCOMPARE(t.mnuOpen->text(), QStringLiteral("Alpha &Open"));
        QCOMPARE(t.tabMain->tabText(1), QStringLiteral("Alpha Tab"));
        QCOMPARE(t.tabMain->tabText(0), QStringLiteral("design tab 0"));
        QCOMPARE(t.lblInTab->text(), QStringLiteral("Alpha In Tab"));
        // Text from a file is shown as it stands, never as markup.
        QCOMPARE(t.lblMsg->text(), QStringLiteral("<b>not bold</b>"));
        // text() returns the same string whatever the format, so the line above can't show how it
        // is drawn. With QLabel's default format, Qt would take this string for rich text and draw
        // it bold.
        QCOMPARE(t.lblMsg->textFormat(), Qt::PlainText);
        // The label began as "design", so an empty text means that an empty value was applied and
        // not skipped.
        QCOMPARE(t.lblEmpty->text(), QString());
        QCOMPARE(t.lblCase->text(), QStringLiteral("Alpha Case"));
        // Another window's controls are not this form's.
        QCOMPARE(t.otherWindowLabel->text(), QStringLiteral("design"));

        // The second file has the same display name and applies its own texts.
        ApplyLanguage(1, t.form.get());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("Beta Title"));
        QCOMPARE(t.lblHead->text(), QStringLiteral("Beta Head"));
        // Applying a language does not go back to the design texts first: a caption that the
        // second file leaves alone stays in the language applied before.
        QCOMPARE(t.check1->text(), QStringLiteral("Alpha Check"));
    }

    // A single text, "Both", has to arrive in two places, the window title and lblHead, and the
    // label after it still gets its own.
    void firstKeyNamesAControl()
    {
        TestForm t("frmFirst");
        auto *other = label(t.form.get(), "lblOther");
        QComboBox box;
        QVERIFY(LoadLanguageList(t.form.get(), &box, fixtureApp));
        ApplyLanguage(0, t.form.get());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("Both"));
        QCOMPARE(t.lblHead->text(), QStringLiteral("Both"));
        QCOMPARE(other->text(), QStringLiteral("Other"));
    }

    void nothingToApply_data()
    {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<int>("index");
        // -1 is also the box's current index right after loading, when nothing is chosen yet.
        QTest::newRow("negative index") << "frmTest" << -1;
        // The fixture has two valid files, at 0 and 1, so 2 is the first index out of range.
        QTest::newRow("past the end") << "frmTest" << 2;
        // The index is valid here, but the file holds nothing for a form of this name.
        QTest::newRow("no section") << "frmNoSection" << 0;
        QTest::newRow("form without a name") << "" << 0;
    }
    void nothingToApply()
    {
        QFETCH(QString, formName);
        QFETCH(int, index);
        TestForm t(formName);
        QComboBox box;
        QVERIFY(LoadLanguageList(t.form.get(), &box, fixtureApp));
        ApplyLanguage(index, t.form.get());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("design title"));
        QCOMPARE(t.lblHead->text(), QStringLiteral("design"));
        QCOMPARE(t.frame1->title(), QStringLiteral("design frame"));
        // The index is a valid one, so the null form alone has to stop the call, without a crash.
        ApplyLanguage(0, nullptr);
    }

    // No folder or no valid file: the box stays empty and forms keep their texts,
    // also when an earlier list had languages.
    void noLanguageFiles()
    {
        TestForm t;
        QComboBox box;
        // Fills the box and the shared list first, so that the failing calls below have something
        // to clear.
        QVERIFY(LoadLanguageList(t.form.get(), &box, fixtureApp));
        QTemporaryDir dir;
        // The folder exists but has no LNG subfolder. This raises no message, which the count of 2
        // below confirms.
        QVERIFY(!LoadLanguageList(t.form.get(), &box, dir.path()));
        QCOMPARE(box.count(), 0);
        QVERIFY(lang::languageFiles().isEmpty());

        QVERIFY(QDir(dir.path()).mkdir("LNG"));
        // The section is there but has no language key, and that is enough to make the file a bad
        // one.
        QVERIFY(writeFile(dir.filePath("LNG/empty_lng.ini"), "[IDENTIFICATION]\n"));
        QVERIFY(!LoadLanguageList(t.form.get(), &box, dir.path()));
        QCOMPARE(box.count(), 0);
        QCOMPARE(m_answerer->messages.size(), 2); // the fixture's bad file, then this one
        QCOMPARE(m_answerer->messages.last().text, QStringLiteral("The language file empty_lng.ini is bad. Skipping."));

        // Index 0 was valid for the first listing; it must not reach back to that list now.
        ApplyLanguage(0, t.form.get());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("design title"));
        // A null box gives false even for a folder with valid files.
        QVERIFY(!LoadLanguageList(t.form.get(), nullptr, fixtureApp));
    }

    // A file removed after it was listed changes nothing.
    void fileGoneAfterListing()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("LNG"));
        const QString path = dir.filePath("LNG/Gone_lng.ini");
        QVERIFY(writeFile(path, "[IDENTIFICATION]\nlanguage=Gone\n[frmTest]\nCaption=Gone\n"));
        TestForm t;
        QComboBox box;
        QVERIFY(LoadLanguageList(t.form.get(), &box, dir.path()));
        // Had the listing kept the file's texts in memory, the title would now become "Gone". It
        // stays, so the texts are read when the language is applied.
        QVERIFY(QFile::remove(path));
        ApplyLanguage(0, t.form.get());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("design title"));
    }

    // Long values and long key lists are applied whole.
    void longSectionAppliedWhole()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("LNG"));
        // Together with the loop below this outgrows small fixed buffers: the value has 500
        // characters, and the 40 label names alone come to 1070 (10 of 26 characters and 30 of
        // 27).
        const QString longValue(500, u'w');
        QByteArray content = "[IDENTIFICATION]\nlanguage=Long\n[frmLong]\nCaption=Long\n";
        content += "lblLong=" + longValue.toUtf8() + "\n";
        QWidget form;
        form.setObjectName("frmLong");
        QList<QLabel *> labels;
        for (int i = 0; i < 40; ++i) {
            // The same string serves as key and as object name, so the two can't drift apart.
            const QString name = QStringLiteral("lblAFairlyLongControlName%1").arg(i);
            content += name.toUtf8() + "=Text " + QByteArray::number(i) + "\n";
            labels << label(&form, name);
        }
        QVERIFY(writeFile(dir.filePath("LNG/Long_lng.ini"), content));
        auto *lblLong = label(&form, "lblLong");
        QComboBox box;
        QVERIFY(LoadLanguageList(&form, &box, dir.path()));
        ApplyLanguage(0, &form);
        QCOMPARE(lblLong->text(), longValue);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels.at(i)->text(), QStringLiteral("Text %1").arg(i));
    }

    // The shipped English file titles the login form and fills its message labels.
    void shippedEnglishOnLoginForm()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("LNG"));
        // Copied alone into an empty folder, so that the file is sure to be at index 0.
        QVERIFY(QFile::copy(QStringLiteral(VELLUMO_LNG_DIR "/English_lng.ini"), dir.filePath("LNG/English_lng.ini")));
        QWidget form;
        form.setObjectName("frmLogin");
        auto *frame2 = add<QGroupBox>(&form, "Frame2");
        auto *label1_2 = label(&form, "Label1(2)");
        // These two start empty instead of with "design", so any text found in them later must
        // come from the file.
        auto *lbl1 = label(&form, "lbl1", QString());
        auto *lbl2 = label(&form, "lbl2", QString());
        QComboBox box;
        QVERIFY(LoadLanguageList(&form, &box, dir.path()));
        QCOMPARE(boxItems(box), QStringList{"English"});
        ApplyLanguage(0, &form);
        // The leading space belongs to the value and must survive reading.
        QCOMPARE(form.windowTitle(), QStringLiteral(" Login Here."));
        // A group box draws "&&" as one ampersand, while a single one would mark a shortcut key;
        // title() returns the undrawn form.
        QCOMPARE(frame2->title(), QStringLiteral("Username && Password"));
        QCOMPARE(label1_2->text(), QStringLiteral("Select Language"));
        QVERIFY(!lbl1->text().isEmpty());
        QVERIFY(!lbl2->text().isEmpty());
        QVERIFY(m_answerer->messages.isEmpty());
    }
};

VELLUMO_TEST(TstApplyLanguage)
#include "TstApplyLanguage.moc"
