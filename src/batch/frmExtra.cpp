#include "batch/frmExtra.h"

#include "batch/BatchUi.h"
#include "core/SharedState.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using formutil::make;
using formutil::setTwips;

namespace {
constexpr int formWidth = 5565;
constexpr int formHeight = 2715;
} // namespace

frmExtra::frmExtra()
{
    setObjectName(QStringLiteral("frmExtra"));
    setWindowTitle(QStringLiteral("Modify Amount"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    formutil::resizeTwips(this, formWidth, formHeight);
    setFixedSize(size());
    setFont(formutil::fontOf("Tahoma", 8.25, true));

    const char *captions[5] = {"Deposit", "Ejari", "DEWA", "Other Charges", "Commission"};
    QLineEdit **boxes[5] = {&Text3, &Text1, &Text2[0], &Text4, &Text5};
    const QString boxNames[5] = {QStringLiteral("Text3"), QStringLiteral("Text1"),
                                 formutil::arrayName(QStringLiteral("Text2"), 0), QStringLiteral("Text4"),
                                 QStringLiteral("Text5")};
    for (int i = 0; i < 5; ++i) {
        const int top = 120 + i * 390;
        Label1[i] = make<QLabel>(this, formutil::arrayName(QStringLiteral("Label1"), i), QString::fromLatin1(captions[i]));
        Label1[i]->setTextFormat(Qt::PlainText);
        setTwips(Label1[i], 240, top + 30, 2200, 255);
        *boxes[i] = make<QLineEdit>(this, boxNames[i], QStringLiteral("0.00"));
        (*boxes[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwips(*boxes[i], 2640, top, 2655, 315);
    }
    Picture1 = batch::ui::bottomBar(this, formWidth, formHeight, 615);
    Command1 = make<QPushButton>(Picture1, QStringLiteral("Command1"), QStringLiteral("Add"));
    Command1->setAutoDefault(false);
    setTwips(Command1, 3840, 120, 1455, 375);
    connect(Command1, &QPushButton::clicked, this, &frmExtra::Command1_Click);

    ApplyTheme(this, Picture1, gTheme, gLangName);
}

void frmExtra::showModal(QWidget *owner)
{
    unload();
    frmExtra *f = instance();
    if (owner)
        f->setParent(owner, f->windowFlags());
    f->setWindowModality(Qt::ApplicationModal);
    f->exec();
    if (isLoaded() && instance() == f)
        unload();
}

void frmExtra::Command1_Click()
{
    hide();
    unload();
}
