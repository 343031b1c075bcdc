/*
 * Shows the filled cheque for confirmation and drives the printing of its copies. setCheque keeps
 * the cheque in m_cheque, which paintEvent draws, fillPrev passes to the print surface and ADRC
 * turns into a register row. Enter runs printCopies, which calls startPrint once for each copy; a
 * startPrint call from elsewhere is a direct print. Within a pass the order is fixed: fill the
 * surface, read the settings, choose the printer, print by orientation, then record. gPrintCount
 * and m_loopCopies tell a pass where it stands in the loop.
 */
#include "printing/frmPrevew.h"

#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "core/printing/ChequeDraw.h"
#include "core/printing/Feeds.h"
#include "core/printing/HandOff.h"
#include "core/printing/PrintRecord.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/twips/Twips.h"
#include "printing/ChequeScreen.h"
#include "printing/PrintFailure.h"
#include "printing/PrinterHost.h"
#include "printing/frmPrev.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/WindowReturn.h"
#include "shell/modLang.h"

#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

using namespace printing;
using formutil::make;

namespace {
// Timer1_Timer compares the hint's colour with hintRed to decide the next one, so both blink
// colours must stay distinct.
const QColor hintRed(0xFF, 0x00, 0x00);
const QColor hintBlack(0x00, 0x00, 0x00);

// Changes a copy of the label's palette and sets it back, because palette() gives read-only
// access. WindowText is the role a QLabel draws its text with.
void setTextColour(QLabel *label, const QColor &c)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
}
} // namespace

// Builds the controls for a default size of 8310 by 3525 twips; setCheque later gives the form the
// cheque's own size.
frmPrevew::frmPrevew()
{
    setObjectName(QStringLiteral("frmPrevew"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Picture1 = make<QFrame>(this, QStringLiteral("Picture1"));
    Picture1->hide();
    Label6 = make<QLabel>(this, QStringLiteral("Label6"));
    Label6->setAutoFillBackground(true);
    // The foot positions are written as form height minus distance: the bar starts at 3525 - 600 =
    // 2925 twips and the hint at 3525 - 280 = 3245. resizeEvent and formActivate repeat the same
    // 600 and 280 for other heights, so change them together.
    formutil::setTwips(Label6, 0, 3525 - 600, 8310, 615);
    Label11 = make<QLabel>(this, QStringLiteral("Label11"),
                           QStringLiteral("Press 'Enter' key to Print 'Esc' to Cancel"));
    Label11->setTextFormat(Qt::PlainText);
    QFont hint(QStringLiteral("Tahoma"));
    hint.setPointSizeF(8.25);
    hint.setBold(true);
    Label11->setFont(hint);
    setTextColour(Label11, hintBlack);
    formutil::setTwips(Label11, 240, 3525 - 280, 4095, 255);
    Shape1 = make<QFrame>(this, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(4);
    QPalette frame = Shape1->palette();
    frame.setColor(QPalette::WindowText, QColor(0x85, 0xCD, 0x8E));
    Shape1->setPalette(frame);
    // The frame and both labels let mouse events through, so a right click on them still reaches
    // the form's mousePressEvent.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QWidget *w : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(Label11)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &frmPrevew::Timer1_Timer);
    Timer1->start();

    formutil::resizeTwips(this, 8310, 3525);

    // Load.
    ApplyLanguage(gLangIndex, this);
    ApplyTheme(this, Picture1, gTheme, gLangName);
    update();
    OpenCon();
}

// Sizes are in twips and a fraction is cut off by int(). The explicit update is needed because a
// new cheque of the same size causes no resize, and so no repaint.
void frmPrevew::setCheque(const ChequeRender &preview)
{
    m_cheque = preview;
    formutil::resizeTwips(this, int(preview.size.width()), int(preview.size.height()));
    update();
}

void frmPrevew::showOwnedBy(QWidget *owner)
{
    // setParent without flags would turn the form into a child widget inside the owner, so the
    // window flags are passed along. Changing the parent also hides the form, so it counts as a
    // first show below and is centred again.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    // A batch or reprint cheque goes straight to the printer: its preview
    // shows without taking the keys from the window that started the print.
    const bool direct = gBatchMode || gReprint;
    // Must be set before show(), which reads it to decide whether the window takes activation.
    setAttribute(Qt::WA_ShowWithoutActivating, direct);
    const bool first = !isVisible();
    show();
    if (first)
        formutil::centreOnScreen(this);
    if (direct)
        return;
    // Without activation and focus, Enter and Esc would not arrive at keyPressEvent.
    shell::activate(this);
    setFocus();
}

// The painter is scaled first, so the cheque is drawn in twips whatever the screen's resolution.
void frmPrevew::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scaleToTwips(painter);
    drawPageImage(painter, m_cheque);
}

// Keeps the bar 600 twips above the foot at full width. The frame is made 20 twips wider than the
// form, so its right edge reaches past the form's border and is cut off there.
void frmPrevew::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int h = height(), w = width();
    Label6->setGeometry(0, h - twips::toPixelsY(600), w, Label6->height());
    Shape1->setGeometry(0, 0, w + twips::toPixelsX(20), h);
}

bool frmPrevew::event(QEvent *event)
{
    // The activation is acted on but not consumed: the event still goes to QWidget.
    if (event->type() == QEvent::WindowActivate)
        formActivate();
    return QWidget::event(event);
}

// resizeEvent does not move the hint, so this is where it follows a changed form height.
void frmPrevew::formActivate()
{
    Label11->move(Label11->x(), height() - twips::toPixelsY(280));
    Label6->move(Label6->x(), height() - twips::toPixelsY(600));
}

// The label's own colour is the blink state, so no flag is kept: red turns black, and anything
// else turns red. At 300 ms a step, a full cycle takes 600 ms.
void frmPrevew::Timer1_Timer()
{
    const QColor now = Label11->palette().color(QPalette::WindowText);
    setTextColour(Label11, now == hintRed ? hintBlack : hintRed);
}

void frmPrevew::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (ChequeScreen *screen = chequeScreen())
            screen->popupBankMenu(event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void frmPrevew::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // After unload the handler uses nothing of this form, just the cheque screen, which may be
        // absent.
        unload();
        if (ChequeScreen *screen = chequeScreen()) {
            screen->clearSecondPayeeLine();
            // The clerk goes on at the payee, as after a print.
            screen->focusPayee();
        }
        return;
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        printCopies();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// With gPrintCopies at 3, gPrintCount runs 1, 2, 3 and startPrint sees the last copy when the two
// are equal. A count of 0 or less prints nothing.
void frmPrevew::printCopies()
{
    gPrintCount = 0;
    const int copies = gPrintCopies; // read once
    // A value of 0 or more tells startPrint that its pass belongs to this loop; it goes back to -1
    // afterwards, so that a later call counts as a direct print.
    m_loopCopies = copies;
    for (int pass = 1; pass <= copies; ++pass) {
        gPrintCount = pass;
        startPrint();
    }
    m_loopCopies = -1;
}

// The namespace is spelled out because the member of the same name would otherwise be found first.
void frmPrevew::fillPrev() { frmPrev::instance()->setSurface(printing::fillPrev(m_cheque)); }

// The two missing settings are treated differently. An empty printer name is reported and left
// empty, which choosePrinter takes as "use the current printer"; an empty orientation becomes
// Portrait for this pass without being stored.
void frmPrevew::getOrient()
{
    Printr = settings::read(QStringLiteral("Settings"), QStringLiteral("Printer"));
    Orient = settings::read(QStringLiteral("Settings"), QStringLiteral("Orintation"));
    if (Printr.isEmpty())
        dialogs::msgBox(QStringLiteral("Select settings and set printer and try again."));
    if (Orient.isEmpty()) {
        dialogs::msgBox(QStringLiteral("Select settings and set printer orientation and try again."));
        Orient = QStringLiteral("Portrait");
    }
}

// Gives true when the pass may print on the current printer, false when the user declined to pick
// one, and throws PrintError when the setting is unreadable or the print system was cancelled or
// gave no answer.
bool frmPrevew::choosePrinter()
{
    const QString askText = settings::read(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask"));
    bool isNumber = false;
    // An empty setting also fails to convert and stops the pass. "0" means use the configured
    // printer; any other number, such as "1" or "-1", opens the printer dialog.
    const double ask = askText.trimmed().toDouble(&isNumber);
    if (!isNumber)
        throw PrintError(QStringLiteral("The setting that asks for the printer (\"%1\") is not a number.").arg(askText));
    PrinterHost &host = printerHost();
    // The print system is asked first, each wait bounded: the desktop's
    // printer itself asks it with no bound the first time it is made.
    const PrinterHost::Installed installed = host.installedPrinters();
    if (installed.cancelled)
        throw PrintError(Printr.isEmpty()
                             ? QStringLiteral("The cheque was not printed: printing was cancelled.")
                             : QStringLiteral("The cheque was not printed: printing on the printer \"%1\" was cancelled.")
                                   .arg(Printr));
    if (!installed.unanswered.isEmpty())
        throw PrintError(
            (Printr.isEmpty()
                 ? QStringLiteral("The cheque was not printed.")
                 : QStringLiteral("The printer \"%1\" did not take the cheque, so it was not printed.").arg(Printr))
            + u'\n' + installed.unanswered);
    QPrinter &printer = currentPrinter();
    if (ask != 0) {
        host.chooseInDialog(printer, this); // Cancel keeps the current printer
        return true;
    }
    if (Printr.isEmpty())
        return true; // reported by getOrient; the current printer prints
    if (installed.names.contains(Printr)) {
        host.select(printer, Printr);
        return true;
    }
    // Never print silently on another printer than the one chosen for cheques.
    const dialogs::Answer a = dialogs::msgBox(
        QStringLiteral("The cheque printer \"%1\" chosen in the settings is not installed.\n"
                       "Do you want to choose a printer for this cheque?")
            .arg(Printr),
        dialogs::Buttons::YesNo, dialogs::Icon::Exclamation);
    // The dialog opens on Yes alone, and here its result counts: without a choice the pass ends,
    // whereas in the ask branch above the result is ignored.
    return a == dialogs::Answer::Yes && host.chooseInDialog(printer, this);
}

bool frmPrevew::printByOrientation()
{
    const Feed feed = feedFor(Orient);
    // The orientation is set on the shared printer before the surface prints, because the
    // surface's print methods work on that same printer.
    currentPrinter().setPageOrientation(isLandscape(feed) ? QPageLayout::Landscape : QPageLayout::Portrait);
    frmPrev *surface = frmPrev::instance();
    switch (feed) {
    case Feed::Portrait:
        return surface->PrintForm();
    case Feed::VistaLandscape:
        return surface->redy3();
    case Feed::Landscape:
        return surface->redy2();
    case Feed::ExLandscapeCenter:
        return surface->redyE();
    // Leaves the switch for the return below it, which also gives the function a result after the
    // last case.
    case Feed::LandscapeCenter:
        break;
    }
    return surface->redy();
}

// Builds the row from the previewed values, the current company and user keys and today's date.
// Errors are not caught here; printAndRecord handles them.
void frmPrevew::ADRC()
{
    const PrintedRow row = printedRow(m_cheque.values, gCompAutokey, gUserAutokey, QDate::currentDate());
    addPrintedRow(gCon, row);
}

bool frmPrevew::startPrint()
{
    // The pass starts out as not printed, and printAndRecord raises this to Printed if an error
    // comes after the paper step. Whoever started the print can so tell the two failures apart.
    setLastFailure(FailedPrint::NotPrinted);
    // A pass that no Enter started is the direct print of batch or reprint
    // mode. The preview only carried that cheque to the printer, so it goes
    // with the pass however the pass ends: once the cheque is on paper
    // (recorded or not) an Enter in it would print, and could record, the
    // same cheque again; one that did not print stays with whoever started
    // the print (the batch grid, the register's marks), which reports it.
    // A pass of the Enter loop closes it after the last copy, or after the
    // copies of a cheque saved with its voucher; one that failed keeps it.
    const bool direct = m_loopCopies < 0;
    const bool done = printAndRecord();
    // With three copies, passes 1 and 2 leave the preview open and pass 3 closes it.
    const bool lastCopy = gPrintCount == gPrintCopies;
    const bool chequePV = gChequePV && gPrintCount >= m_loopCopies;
    // Message boxes during the pass let other events run, so the form is unloaded only if it is
    // still the loaded instance.
    if ((direct || (done && (lastCopy || chequePV))) && isLoaded() && instance() == this)
        unload();
    if (!done)
        return false;
    if (ChequeScreen *screen = chequeScreen()) {
        // A reprint leaves the focus where it is, but the entry fields are cleared in both cases.
        if (!gReprint)
            screen->focusPayee();
        screen->clr1();
        screen->setDateToday();
    }
    return true;
}

// Ends early with false for mismatched words, a declined printer, a failed feed or an exception.
// The two catch blocks turn database and print errors into a message, so neither leaves this
// function.
bool frmPrevew::printAndRecord()
{
    // Words that were not written for the figure never reach paper, nor the
    // register.
    if (!wordsAgree(m_cheque.values.amount, m_cheque.values.wordedAmount)) {
        dialogs::msgBox(wordsMismatchMessage, dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return false;
    }
    bool printed = false;
    try {
        fillPrev();
        getOrient();
        frmPrev::instance()->hide();
        if (!choosePrinter())
            return false;
        if (!printByOrientation())
            return false;
        // Set between printing and recording: an exception from ADRC is then noted as Printed, one
        // from the steps above stays NotPrinted.
        printed = true;
        switch (recordStep(gBatchMode, gAddToReport, gReprint, gPrintCount, gPrintCopies)) {
        case RecordStep::Record:
            ADRC();
            break;
        case RecordStep::Ask:
            if (dialogs::msgBox(QStringLiteral("Do you want to Record this Details?      "),
                                dialogs::Buttons::YesNo)
                == dialogs::Answer::Yes)
                ADRC();
            break;
        case RecordStep::Nothing:
            break;
        }
        // A cheque the user chose not to record still counts as done.
        return true;
    } catch (const PrintError &e) {
        if (printed)
            setLastFailure(FailedPrint::Printed);
        dialogs::msgBox(e.message(), dialogs::Buttons::Ok, dialogs::Icon::Critical);
    } catch (const db::DbError &e) {
        if (printed)
            setLastFailure(FailedPrint::Printed);
        // A refusal recognised by keyGuardRefusal supplies its own text; any other database error
        // falls back to the general one, with the detail beside it.
        dialogs::errorBox(schema::keyGuardRefusal(e).value_or(dialogs::databaseErrorText), e.message(),
                          dialogs::Icon::Critical);
    }
    return false;
}
