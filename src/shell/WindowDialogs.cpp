#include "shell/WindowDialogs.h"

#include "core/SharedState.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/WindowPlaces.h"
#include "shell/WindowReturn.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QShowEvent>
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

// A message box that opens centred over the window it belongs to, as the
// window system has that window as it opens (Qt's own centring goes by
// Qt's idea of the window's place, which a window manager can leave wrong).
class OwnedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        // The box has its size here and is not on the screen yet.
        QMessageBox::showEvent(e);
        if (!e->spontaneous())
            centreOver(this, parentWidget());
    }
};

// The files of Wine's Tahoma, where fonts-wine puts them.
QStringList wineTahomaFiles()
{
    const QString folder = QStringLiteral("/usr/share/wine/fonts/");
    return {folder + QStringLiteral("tahoma.ttf"), folder + QStringLiteral("tahomabd.ttf")};
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(const dialogs::Message &m, QWidget *parent)
{
    auto box = std::make_unique<OwnedMessageBox>(toIcon(m.icon), m.title, m.text, toButtons(m.buttons), parent);
    box->setTextFormat(Qt::PlainText);
    if (!m.detail.isEmpty())
        box->setDetailedText(m.detail);
    // The box sizes itself to its layout, so the title's width goes in as a
    // row of its own under everything else.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int title = QFontMetrics(bold).horizontalAdvance(m.title) + titleBarButtonsRoom;
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(title - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

std::unique_ptr<QMessageBox> messageBox(const dialogs::Message &m) { return messageBox(m, keysHolder()); }

void installWindowDialogs()
{
    dialogs::setMessageHandler([](const dialogs::Message &m) {
        return fromButton(messageBox(m)->exec());
    });
    dialogs::setInputHandler([](const dialogs::Input &in) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(keysHolder(), in.title, in.prompt,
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
    // The forms' own face, MS Sans Serif, has Tahoma's metrics (Tahoma was
    // made to replace it); failing Tahoma, the face nearest in width.
    const QStringList formsFaces{QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), formsFaces.mid(1));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), formsFaces);
    QFont::insertSubstitutions(QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Traditional Arabic"), {QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("Simplified Arabic"), {QStringLiteral("Noto Naskh Arabic")});
    QFont::insertSubstitutions(QStringLiteral("Arabic Transparent"), {QStringLiteral("Noto Naskh Arabic")});
    // The desktop's default face is a generic name ("Sans Serif") that
    // fontconfig matches by the locale's language: under Arabic a wider face
    // than under English, so the same form would cut captions under one
    // locale and not another. The forms were laid out in their own font.
    QApplication::setFont(formutil::fontOf("MS Sans Serif", 8.25));
}

} // namespace shell
