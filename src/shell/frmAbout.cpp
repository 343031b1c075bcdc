/*
 * Builds a fixed-size credit box entirely in its constructor: two lines of text above a grey strip
 * that holds the button. Positions are twips relative to each widget's parent, so Image1 and
 * Command1 are placed inside Picture1, not in the dialog. The button ends the dialog through
 * QDialog::accept, and no other result is kept.
 */
#include "shell/frmAbout.h"

#include "core/AppInfo.h"
#include "shell/FormUtil.h"
#include "shell/Pictures.h"

#include <QLabel>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About this."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    formutil::resizeTwips(this, 4995, 1545);
    // Locks the size that resizeTwips has just set, so it has to come after that call.
    setFixedSize(size());

    Label1 = make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Developed and Designed by"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    setTwips(Label1, 240, 180, 4500, 255);
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), appinfo::contactEmail);
    QPalette lightBlue = Label2->palette();
    lightBlue.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0xFF));
    Label2->setPalette(lightBlue);
    setTwips(Label2, 240, 480, 4500, 255);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette grey = Picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    Picture1->setPalette(grey);
    // The strip stands on the bottom edge: 1545 - 495 = 1050 twips from the top. A new dialog
    // height must be changed here too.
    setTwips(Picture1, 0, 1545 - 495, 4995, 495);
    Image1 = make<QLabel>(Picture1, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    setTwips(Image1, 0, 0, 4995, 45);
    // The picture is made in the label's pixel size, which is only right once setTwips has placed
    // the label.
    Image1->setPixmap(pictures::stripLine(Image1->width(), Image1->height()));
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("OK"));
    QPalette green = Command1->palette();
    green.setColor(QPalette::Button, QColor(0x85, 0xCD, 0x8E));
    green.setColor(QPalette::ButtonText, Qt::black);
    Command1->setPalette(green);
    Command1->setAutoFillBackground(true);
    setTwips(Command1, 3600, 75, 1215, 375);
    Command1->setDefault(true);

    for (QLabel *l : findChildren<QLabel *>())
        l->setTextFormat(Qt::PlainText);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    formutil::fitCaptions(this);
}
