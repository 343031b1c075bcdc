#include "shell/WindowDialogs.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace shell {

namespace {

QMessageBox::Icon toIcon(dialogs::Icon icon)
{
    switch (icon) {
    case dialogs::Icon::Critical: return QMessageBox::Critical;
    case dialogs::Icon::Question: return QMessageBox::Question;
    case dialogs::Icon::Exclamation: return QMessageBox::Warning;
    case dialogs::Icon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons toButtons(dialogs::Buttons b)
{
    switch (b) {
    case dialogs::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case dialogs::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case dialogs::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case dialogs::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

dialogs::Answer fromButton(int b)
{
    switch (b) {
    case QMessageBox::Yes: return dialogs::Answer::Yes;
    case QMessageBox::No: return dialogs::Answer::No;
    case QMessageBox::Cancel: return dialogs::Answer::Cancel;
    case QMessageBox::Retry: return dialogs::Answer::Retry;
    default: return dialogs::Answer::Ok;
    }
}

// The files of Wine's Tahoma, where fonts-wine puts them.
QStringList wineTahomaFiles()
{
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    return {folder + QStringLiteral("tahoma.ttf"), folder + QStringLiteral("tahomabd.ttf")};
}

} // namespace

void installWindowDialogs()
{
    dialogs::setMessageHandler([](const dialogs::Message &m) {
        QMessageBox box(toIcon(m.icon), m.title, m.text, toButtons(m.buttons),
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        if (!m.detail.isEmpty())
            box.setDetailedText(m.detail);
        return fromButton(box.exec());
    });
    dialogs::setInputHandler([](const dialogs::Input &in) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), in.title, in.prompt,
                                                   in.password ? QLineEdit::Password : QLineEdit::Normal,
                                                   in.defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    });
    dialogs::setEndHandler([](int code) {
        gImgCon.close();
        gCon.close();
        std::fflush(nullptr);
        std::exit(code);
    });
}

void installFontSubstitutions()
{
    // Debian keeps Wine's Tahoma, which has the metrics of the face the forms
    // were laid out in, out of the system's font folders. (Wine's MS Sans
    // Serif is left there: its glyphs stand apart from its widths on paper,
    // so a PDF reader splits its words into letters.)
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        for (const QString &file : wineTahomaFiles())
            QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial Narrow"), {QStringLiteral("Liberation Sans Narrow")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Traditional Arabic"), {QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic"), {QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("Arabic Transparent"), {QStringLiteral("Noto Naskh Arabic")});
}

} // namespace shell
