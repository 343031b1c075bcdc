/*
 * Turns a filled voucher into paper and into the on-screen preview, drawing both with
 * drawVoucherPage so that the two match. showLayout hands the voucher to setVoucher, which merges
 * in the window's own captions and builds the pages; paintEvent then draws the first page and
 * Command1_Click prints them all. Printing has a fixed order: chooseVoucherPrinter settles the
 * application's current printer, then printPages runs one print job on it. Errors come back as an
 * optional text, an empty optional meaning success, and only a successful print unloads the
 * window.
 */
#include "vouchers/VoucherPrinting.h"

#include "core/SharedState.h"
#include "core/printing/ChequeDraw.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "printing/PrintJob.h"
#include "printing/PrinterHost.h"
#include "shell/FormUtil.h"
#include "shell/modLang.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace vouchers {

namespace {
// A logo larger than this is no logo.
constexpr qint64 maxLogoBytes = 20 * 1024 * 1024;
} // namespace

QImage logoPicture(const QString &path)
{
    // "None" is a value the Delete key can leave in the logo path, so it counts as no logo just as
    // an empty path does.
    if (path.isEmpty() || path == QLatin1String("None"))
        return {};
    QFile file(path);
    // The size is tested before the file is opened, so an oversized file is not read into memory.
    // Exactly 20971520 bytes still passes.
    if (file.size() > maxLogoBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return QImage::fromData(file.readAll());
}

bool chooseVoucherPrinter(QWidget *parent)
{
    const QString name = settings::read(QStringLiteral("Settings"), QStringLiteral("Printer1"));
    printing::PrinterHost &host = printing::printerHost();
    // Asked first, as for a cheque: the desktop's printer is made with no
    // bound on the print system's answer.
    const printing::PrinterHost::Installed installed = host.installedPrinters();
    // Without an answer the list of names proves nothing. Stopping here leaves the current printer
    // as it is and avoids reporting the configured one as not installed.
    if (!installed.unanswered.isEmpty()) {
        dialogs::msgBox(installed.cancelled ? QStringLiteral("The voucher was not printed: printing was cancelled.")
                                            : QStringLiteral("The voucher was not printed.\n") + installed.unanswered,
                        dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return false;
    }
    QPrinter &printer = printing::currentPrinter();
    if (name.isEmpty())
        return true;
    if (installed.names.contains(name)) {
        host.select(printer, name);
        return true;
    }
    const dialogs::Answer a = dialogs::msgBox(
        QStringLiteral("The voucher printer \"%1\" chosen in the settings is not installed.\n"
                       "Do you want to choose a printer for this voucher?")
            .arg(name),
        dialogs::Buttons::YesNo, dialogs::Icon::Exclamation);
    // The dialog opens only after Yes; its own result then decides whether printing goes ahead.
    return a == dialogs::Answer::Yes && host.chooseInDialog(printer, parent);
}

void drawPages(QPainter &painter, const VoucherPage &page)
{
    for (int i = 0; i < page.pageCount(); ++i) {
        // A begun painter already stands on its first page, so three pages need two newPage calls.
        // The cast is unchecked: the painter's device must be a paged one.
        if (i > 0)
            static_cast<QPagedPaintDevice *>(painter.device())->newPage();
        drawVoucherPage(painter, page, i);
    }
}

std::optional<QString> printPages(QPrinter &printer, const VoucherPage &page)
{
    // Set before the job begins, because the page layout has to be settled before painting starts.
    printer.setPageOrientation(QPageLayout::Portrait);
    printing::PrintJob job(printer, QStringLiteral("voucher"));
    if (!job.begin())
        return job.error();
    drawPages(job.painter(), page);
    // Ending the job can fail too, so the voucher counts as printed only after finish succeeds.
    if (!job.finish())
        return job.error();
    return std::nullopt;
}

VoucherLayout::VoucherLayout(Kind kind, const QString &formName, const QString &caption) : m_kind(kind)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    const QSizeF size = layoutSize(kind);
    formutil::resizeTwips(this, int(size.width()), int(size.height()));
    // Frozen only after resizeTwips, when the widget's own size is known in pixels. The local
    // variable hides the method, hence this->.
    setFixedSize(this->size());

    // The captions are the window's controls, so that a language file reaches them.
    const QMap<QString, QString> &captions = layoutCaptions(kind);
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        // This caption belongs to the push button made below, so it gets no label.
        if (it.key() == QLatin1String("Command1"))
            continue;
        QLabel *l = formutil::make<QLabel>(this, it.key(), it.value());
        l->setTextFormat(Qt::PlainText);
        l->hide();
    }
    const bool pay = kind == Kind::Payment;
    Command1 = formutil::make<QPushButton>(this, QStringLiteral("Command1"), captions.value(QStringLiteral("Command1")));
    formutil::setTwips(Command1, pay ? 9480 : 8760, pay ? 9600 : 9120, pay ? 1695 : 2055, 375);
    Command1->setAutoDefault(false);
    lblPages = formutil::make<QLabel>(this, QStringLiteral("lblPages"));
    lblPages->setTextFormat(Qt::PlainText);
    formutil::setTwips(lblPages, pay ? 720 : 480, pay ? 9660 : 9180, 6000, 255);
    lblPages->hide();
    connect(Command1, &QPushButton::clicked, this, &VoucherLayout::Command1_Click);
}

void VoucherLayout::Form_Load() { ApplyLanguage(gLangIndex, this); }

void VoucherLayout::setVoucher(VoucherPrintInput input)
{
    // A caption read from a label replaces one of the same name in the input. lblPages is left out
    // because its text is about the window, not part of the voucher.
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l != lblPages && layoutCaptions(m_kind).contains(l->objectName()))
            input.captions.insert(l->objectName(), l->text());
    m_input = std::move(input);
    m_page = buildVoucherPage(m_input);
    const int pages = m_page.pageCount();
    lblPages->setText(QStringLiteral("The print-out has %1 pages: the bill rows continue on the next pages.").arg(pages));
    lblPages->setVisible(pages > 1);
    update();
}

void VoucherLayout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    printing::scaleToTwips(painter);
    drawVoucherPage(painter, m_page, 0);
}

void showLayout(VoucherLayout *layout, const VoucherPrintInput &input)
{
    layout->setVoucher(input);
    layout->show();
    formutil::centreOnScreen(layout);
}

void VoucherLayout::Command1_Click()
{
    if (!chooseVoucherPrinter(this))
        return;
    // Prints the m_page that the preview draws from; nothing is rebuilt in between.
    if (const std::optional<QString> error = printPages(printing::currentPrinter(), m_page)) {
        dialogs::msgBox(QStringLiteral("The voucher was not printed.\n") + *error, dialogs::Buttons::Ok,
                        dialogs::Icon::Critical);
        return;
    }
    unloadForm();
}

} // namespace vouchers
