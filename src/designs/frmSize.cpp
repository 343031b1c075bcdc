/*
 * Asks for a font size in a modal dialog and hands it back through the global gFontSize. The
 * constructor empties gFontSize and fills the list, and Command1_Click stores the selected text.
 * choose() reads the global after the dialog is unloaded.
 */
#include "designs/frmSize.h"

#include "core/SharedState.h"
#include "core/designs/DesignStore.h"
#include "shell/FormUtil.h"
#include "shell/modLang.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using formutil::setTwips;

frmSize::frmSize()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmSize"));
    setWindowTitle(QStringLiteral("Select Font Size"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    formutil::resizeTwips(this, 3615, 720);
    setFixedSize(size());

    Label1 = formutil::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Select Size"));
    Label1->setTextFormat(Qt::PlainText);
    setTwips(Label1, 240, 225, 1035, 255);

    cmbSize = formutil::make<QComboBox>(this, QStringLiteral("cmbSize"));
    cmbSize->setEditable(false);
    setTwips(cmbSize, 1320, 180, 975, 315);

    Command1 = formutil::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("Ok"));
    setTwips(Command1, 2460, 165, 975, 345);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &frmSize::Command1_Click);

    Label2 = formutil::make<QLabel>(this, QStringLiteral("Label2"));
    Label2->setAutoFillBackground(true);
    QPalette strip = Label2->palette();
    strip.setColor(QPalette::Window, QColor(0x85, 0xCD, 0x8E)); // &H008ECD85&
    Label2->setPalette(strip);
    // 630 + 90 = 720, so the strip lies along the bottom edge of the window.
    setTwips(Label2, 0, 630, 3615, 90);

    // Load
    ApplyLanguage(gLangIndex, this);
    gFontSize.clear();
    addSize();
    // findText gives -1 when the list lacks 12; nothing is then selected and Ok would store an
    // empty text.
    cmbSize->setCurrentIndex(cmbSize->findText(QStringLiteral("12")));
}

void frmSize::addSize()
{
    cmbSize->clear();
    cmbSize->addItems(designs::fontSizeChoices());
}

void frmSize::Command1_Click()
{
    gFontSize = cmbSize->currentText();
    accept();
    unload();
}

QString frmSize::choose(QWidget *owner)
{
    frmSize *dialog = instance();
    if (owner) {
        // setParent without the flags would turn the dialog into a plain child widget inside the
        // owner.
        dialog->setParent(owner, dialog->windowFlags());
        dialog->adjustPosition(owner);
    }
    dialog->exec();
    // Ok has already run unload() by now, so nothing here touches the dialog after exec().
    unload();
    return gFontSize;
}
