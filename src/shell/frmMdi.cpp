#include "shell/frmMdi.h"

#include "core/MainMod.h"
#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/modLang.h"

#include <QCloseEvent>
#include <QLabel>

frmMdi::frmMdi()
{
    setObjectName(QStringLiteral("frmMdi"));
    setWindowTitle(QStringLiteral("Vellumo"));
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMdiClient"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);
    setCentralWidget(central);
    formutil::resizeTwips(this, 11340, 9960);

    lblExit = formutil::make<QLabel>(central, QStringLiteral("lblExit"),
                                     QStringLiteral("Do you want to exit Vellumo?"));
    lblExit->setTextFormat(Qt::PlainText);
    lblExit->hide();

    // Loading: the database connection and the language texts.
    OpenCon();
    ApplyLanguage(gLangIndex, this);
}

void frmMdi::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
}

void frmMdi::closeEvent(QCloseEvent *e)
{
    // Every close request asks first.
    if (dialogs::msgBox(lblExit->text(), dialogs::Buttons::YesNo) != dialogs::Answer::Yes) {
        e->ignore();
        return;
    }
    e->accept();
    gImgCon.close();
    gCon.close();
    dialogs::endProgram(0);
}
