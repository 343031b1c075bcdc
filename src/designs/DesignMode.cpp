/*
 * Lets the clerk arrange the boxes of a cheque on the entry screen itself. enterDesign picks an
 * account, reads its design and switches the screen over; leaveDesign stores the layout first and
 * then switches back. In between, one event filter on the form, the boxes and the handles turns
 * presses, moves and releases into a drag that runs from beginMove or beginResize through
 * pointerMoved to finishDrag. Each box has two places: where its widget is shown, and the place in
 * m_places that gets stored. They may differ, so code that saves must read designPlace and not the
 * widget.
 */
#include "designs/DesignMode.h"

#include "core/ChequeSize.h"
#include "core/MainMod.h"
#include "core/Schema.h"
#include "core/SharedState.h"
#include "designs/RulerWindows.h"
#include "designs/WidgetPlace.h"
#include "designs/frmSize.h"
#include "masters/frmAccList.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/FormUtil.h"
#include "shell/MODThm.h"
#include "shell/SizeBorder.h"
#include "shell/TypingLimit.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRubberBand>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace designs {

namespace {

const QString numberMessage = QStringLiteral("Enter the starting cheque no") + QStringLiteral("\r\n")
                              + QStringLiteral("The number should be 6 digits");
// The fallback text for a failed save, used when keyGuardRefusal has no wording of its own for the
// error.
const QString storeFailed = QStringLiteral("The cheque design could not be saved.");
const QString noRulers = QStringLiteral("The cheque can be designed without the rulers.");

// Tries the three kinds of text widget in turn; null or a widget of another kind matches none of
// them and is left alone.
void setBoxText(QWidget *w, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
        plain->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->setPlainText(text);
}

// FieldPlace is filled as width, height, left, top, while QRectF is built as left, top, width,
// height; mixing up the two orders would still compile.
FieldPlace fieldOf(const QRectF &tw) { return {tw.width(), tw.height(), tw.left(), tw.top()}; }

// Takes null, so applyState can name its controls without testing each one.
void setVisible(QWidget *w, bool visible)
{
    if (w)
        w->setVisible(visible);
}

// The cast is unchecked: call it for mouse events alone, as the event cases below do. The position
// is rounded to whole screen pixels.
QPoint globalOf(const QEvent *event)
{
    return static_cast<const QMouseEvent *>(event)->globalPosition().toPoint();
}

} // namespace

DesignMode::DesignMode(const DesignScreen &screen, QObject *parent)
    : QObject(parent), m_screen(screen), m_form(screen.form), m_border(screen.border)
{
    // This order must match designBoxes(): one index serves m_boxes, m_places and that table, so a
    // swapped pair would store one box's place and font as another's.
    QWidget *const byOrder[designBoxCount] = {screen.txtLogo, screen.aptxt, screen.Text6, screen.Text5,
                                              screen.Text4, screen.Text2, screen.Text3, screen.Text1};
    for (int i = 0; i < designBoxCount; ++i) {
        m_boxes[size_t(i)] = byOrder[i];
        watchBox(byOrder[i]);
    }
    if (m_form) {
        m_form->installEventFilter(this);
        m_band = new QRubberBand(QRubberBand::Rectangle, m_form);
        m_band->setObjectName(QStringLiteral("designBand"));
        m_band->hide();
    }
    // The handles come after the boxes and are raised, so they lie above them.
    makeHandles();
}

// Going away while designing drops the design unsaved. The pointer grab, the border's list, the
// rulers, the context menus and the global flag reach beyond this object, so they are put back
// here.
DesignMode::~DesignMode()
{
    if (m_designing) {
        cancelDrag();
        standInFrontOfBorder(false);
        unloadRulers();
        makeEdit();
        gDesignMode = false;
    }
}

// A press anywhere on a box goes to it while designing, also on the parts it
// is made of (the viewport and scroll bar of a text box).
void DesignMode::watchBox(QWidget *w)
{
    if (!w)
        return;
    w->installEventFilter(this);
    // The search goes through all levels of children, but takes in just those that exist now; a
    // part added to a box later would not be watched.
    for (QWidget *part : w->findChildren<QWidget *>())
        part->installEventFilter(this);
}

// Finds the box by its entry in the table; the result is null when the screen has no such box or
// its widget has been destroyed.
QWidget *DesignMode::box(DesignBox which) const
{
    for (int i = 0; i < designBoxCount; ++i) {
        if (designBoxes()[size_t(i)].box == which)
            return m_boxes[size_t(i)].data();
    }
    return nullptr;
}

// Leads an event back to its box: a press in a text box arrives at the viewport, which is a
// descendant of the box and not the box itself.
QWidget *DesignMode::boxFor(QObject *watched) const
{
    // The filter sees plain QObjects too; this test is what makes the cast below valid.
    if (!watched->isWidgetType())
        return nullptr;
    auto *w = static_cast<QWidget *>(watched);
    for (const QPointer<QWidget> &b : m_boxes) {
        if (b && (w == b || b->isAncestorOf(w)))
            return b;
    }
    return nullptr;
}

// Matches the box itself, not its parts, unlike boxFor. Without the test of w, a null pointer
// would equal the first empty slot and give a valid index.
int DesignMode::boxIndex(const QWidget *w) const
{
    for (int i = 0; i < designBoxCount; ++i) {
        if (w && m_boxes[size_t(i)] == w)
            return i;
    }
    return -1;
}

// While designing, a box answers with its stored place, which may differ from where it is shown.
// Other widgets, and the boxes outside designing, answer with their place on the form. Null gives
// an empty rectangle.
QRectF DesignMode::designPlace(const QWidget *w) const
{
    if (!w)
        return QRectF();
    const int i = boxIndex(w);
    return m_designing && i >= 0 ? m_places[size_t(i)] : placeTwips(w);
}

// The smallest size, in twips, at which a box is shown while designing; the pixel count is
// converted for each direction by itself.
QSizeF DesignMode::handleRoom() const
{
    return QSizeF(handleRoomPixels * twipsPerPixelX(), handleRoomPixels * twipsPerPixelY());
}

int DesignMode::handleIndex(QObject *watched) const
{
    for (int i = 0; i < handleCount; ++i) {
        if (m_handles[size_t(i)] && watched == m_handles[size_t(i)])
            return i;
    }
    return -1;
}

QWidget *DesignMode::handle(int i) const
{
    return i >= 0 && i < handleCount ? m_handles[size_t(i)].data() : nullptr;
}

// ---------------------------------------------------------------- handles

void DesignMode::makeHandles()
{
    if (!m_form)
        return;
    const int w = handlePixels;
    for (int i = 0; i < handleCount; ++i) {
        // Handles supplied by the screen are used as they are; a missing one is made here and
        // written back to m_screen, so both lists name the same frames.
        QFrame *h = m_screen.picHandle[size_t(i)];
        if (!h) {
            h = formutil::make<QFrame>(m_form, formutil::arrayName(QStringLiteral("picHandle"), i));
            m_screen.picHandle[size_t(i)] = h;
        }
        h->setFrameShape(QFrame::NoFrame);
        // Without a filled background the palette colour set below would not be painted on a frame
        // that has no border.
        h->setAutoFillBackground(true);
        QPalette pal = h->palette();
        pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        h->setPalette(pal);
        h->resize(w, w);
        h->setCursor(handleCursor(i));
        h->hide();
        h->raise();
        h->installEventFilter(this);
        m_handles[size_t(i)] = h;
    }
    m_selControl = nullptr;
}

// Places the handles round m_dragRect, which must hold the selected box in twips at that moment.
// During a drag the same rectangle holds screen pixels, so showing them has to wait until
// finishDrag has read the place again.
void DesignMode::showHandles(bool visible)
{
    if (visible && m_selControl) {
        const double tppX = twipsPerPixelX();
        const double tppY = twipsPerPixelY();
        const double s = handlePixels * tppX;
        const double t = handlePixels * tppY;
        const auto places = handlePlaces(m_dragRect, s, t, tppX, tppY);
        for (int i = 0; i < handleCount; ++i) {
            if (QFrame *h = m_handles[size_t(i)]) {
                setPlaceTwips(h, QRectF(places[size_t(i)], QSizeF(s, t)));
                h->raise();
            }
        }
    }
    for (const QPointer<QFrame> &h : m_handles) {
        if (h)
            h->setVisible(visible);
    }
}

// The drag ends before the selection goes, so no later release can act on a box that is no longer
// selected.
void DesignMode::clearSelection()
{
    cancelDrag();
    m_selControl = nullptr;
    showHandles(false);
    m_dragMode = Idle;
}

// ---------------------------------------------------------------- state

void DesignMode::applyState()
{
    // The switch follows m_designing alone, so set that first. Placeholders and entry controls
    // take turns: Text4 shows while dt is hidden, and the other way round.
    const bool d = m_designing;
    gDesignMode = d;
    if (m_screen.newbank) {
        const QLabel *caption = d ? m_screen.cap1 : m_screen.cap;
        if (caption)
            m_screen.newbank->setText(caption->text());
    }
    setVisible(m_screen.Text4, d);
    setVisible(m_screen.Text5, d);
    setVisible(m_screen.aptxt, d);
    setVisible(m_screen.txtLogo, d);
    setVisible(m_screen.dt, !d);
    setVisible(m_screen.Combo1, !d);
    setVisible(m_screen.Image3, !d);
    // The line is hidden for designing but not shown again here on the way back.
    if (d)
        setVisible(m_screen.lineSep, false);
    for (QWidget *b : m_screen.entryButtons) {
        if (b)
            b->setEnabled(!d);
    }
    if (m_screen.sssss)
        m_screen.sssss->setEnabled(!d);
    if (m_screen.mnuSettings)
        m_screen.mnuSettings->setEnabled(!d);
}

// Turns off the context menus of the text boxes; their text is not locked here. The logo is not in
// the list. m_menusOff makes a second call do nothing.
void DesignMode::makereadOnly()
{
    if (m_menusOff)
        return;
    for (QWidget *w : {m_screen.aptxt, m_screen.Text1, m_screen.Text2, m_screen.Text3, m_screen.Text4,
                       m_screen.Text5, m_screen.Text6}) {
        if (!w)
            continue;
        setContextMenuEnabled(w, false);
        // A text area gets its context menu event at the viewport, so the area alone would not be
        // enough.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            setContextMenuEnabled(area->viewport(), false);
    }
    m_menusOff = true;
}

// Undoes makereadOnly for the same seven boxes, hence the skipped logo. It goes through the
// guarded pointers in m_boxes because the destructor calls it too, when widgets may already be
// gone.
void DesignMode::makeEdit()
{
    if (!m_menusOff)
        return;
    for (const QPointer<QWidget> &b : m_boxes) {
        QWidget *w = b.data();
        if (!w || w == m_screen.txtLogo)
            continue;
        setContextMenuEnabled(w, true);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            setContextMenuEnabled(area->viewport(), true);
    }
    m_menusOff = false;
}

// Either direction may be refused; the screen then stays in the state it was in.
void DesignMode::newbank_Click()
{
    if (m_designing)
        leaveDesign();
    else
        enterDesign();
}

// False means designing did not start: it was already on, no account was chosen, or the database
// failed. All of these are settled before the first control on the screen is touched.
bool DesignMode::enterDesign()
{
    if (m_designing || !m_form)
        return false;
    // Cleared first, so that a list closed without a choice reads as 0 and not as the account of
    // an earlier selection.
    gSelAccAutokey = 0;
    if (m_screen.pickAccount)
        m_screen.pickAccount(m_form);
    else
        frmAccList::openSelect(m_form);
    const qint64 acc = gSelAccAutokey;
    if (acc == 0)
        return false;

    // Both questions to the database are asked before the screen changes, so an error here leaves
    // nothing to undo.
    bool designed = false;
    QString accBank;
    try {
        if (!gCon.isOpen() && !OpenCon())
            return false;
        designed = hasDesign(gCon, acc);
        accBank = GetAccBank(acc);
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
        return false;
    }

    if (m_screen.setAccount)
        m_screen.setAccount(acc, accBank);
    // An account with a design has it loaded; one without starts from a number of six zeros for
    // the clerk to overwrite.
    if (designed && m_screen.getBankDet)
        m_screen.getBankDet(acc);
    else if (!designed && m_screen.txtCno)
        shell::setProgramText(m_screen.txtCno, QStringLiteral("000000"));
    if (m_screen.hideFoil)
        m_screen.hideFoil();

    // Missing rulers do not stop the designing. The text is kept and shown at the end, when the
    // screen is ready behind the message.
    const QString rulerErrors = showRulers(m_screen.rulerOwner ? m_screen.rulerOwner() : nullptr, m_form);

    if (m_screen.txtCno)
        m_screen.txtCno->show();
    makereadOnly();
    if (m_screen.setAccount)
        m_screen.setAccount(acc, accBank);

    // The placeholders take the places of the entry controls they stand for.
    if (m_screen.Text5 && m_screen.Combo1)
        setPlaceTwips(m_screen.Text5, placeTwips(m_screen.Combo1));
    if (m_screen.Text4 && m_screen.dt)
        setPlaceTwips(m_screen.Text4, placeTwips(m_screen.dt));
    if (m_screen.aptxt && m_screen.Image3) {
        // The stamp placeholder takes just the corner of the picture and keeps its own size.
        const QRectF stamp = placeTwips(m_screen.Image3);
        const QRectF here = placeTwips(m_screen.aptxt);
        setPlaceTwips(m_screen.aptxt, QRectF(stamp.topLeft(), here.size()));
    }
    for (const DesignBoxInfo &info : designBoxes()) {
        // A box with an empty placeholder in the table keeps the text it has.
        if (*info.placeholder)
            setBoxText(box(info.box), QString::fromUtf8(info.placeholder));
    }
    // A box that a design put off the cheque (a cheque raised to the
    // smallest one keeps its fields where they were) or under the screen's
    // own buttons is shown within reach, and one too small for its handles
    // is shown as large as they need. The design keeps their places until
    // the clerk moves or resizes them.
    const QSizeF inside(m_form->width() * twipsPerPixelX(), m_form->height() * twipsPerPixelY());
    // isVisibleTo asks whether a control would show with the form, so the buttons count even while
    // the form itself is hidden.
    std::vector<QRectF> covers;
    for (QWidget *w : m_screen.fixedControls) {
        if (w && w->isVisibleTo(m_form))
            covers.push_back(placeTwips(w));
    }
    for (int i = 0; i < designBoxCount; ++i) {
        QWidget *b = m_boxes[size_t(i)];
        if (!b)
            continue;
        const QRectF place = placeTwips(b);
        // The place is noted before the box is shifted into reach. In the other order the shift
        // would be saved as if the clerk had made it.
        m_places[size_t(i)] = place;
        if (const QRectF shown = designingPlace(place, inside, handleRoom(), covers); shown != place)
            setPlaceTwips(b, shown);
    }
    // Changes are counted from here; what was moved above while setting up the screen is not the
    // clerk's doing.
    m_changes = {};
    m_startSize = m_form->size();

    m_account = acc;
    m_chosenFonts = {};
    // Set once m_places is filled, because designPlace and the event handlers rely on those places
    // from this moment.
    m_designing = true;
    applyState();
    standInFrontOfBorder(true);
    // Tracking brings move events without a pressed button, which the ruler markers need. The
    // earlier setting is kept for leaveDesign.
    m_trackingBefore = m_form->hasMouseTracking();
    m_form->setMouseTracking(true);

    if (!rulerErrors.isEmpty())
        dialogs::msgBox(rulerErrors + QStringLiteral("\r\n") + noRulers, dialogs::Buttons::Ok,
                        dialogs::Icon::Exclamation);
    return true;
}

// Builds the layout from the design places, so a box shown larger or elsewhere for handling is
// still stored as designed.
DesignLayout DesignMode::currentLayout() const
{
    DesignLayout d;
    auto place = [this](QWidget *w) { return designPlace(w); };
    if (m_form) {
        // A form smaller than the smallest cheque is stored at the smallest size; width and height
        // are raised independently.
        d.chqWidth = std::max(m_form->width() * twipsPerPixelX(), double(chequesize::smallestWidth));
        d.chqHeight = std::max(m_form->height() * twipsPerPixelY(), double(chequesize::smallestHeight));
    }
    d.ref = fieldOf(place(m_screen.Text3));
    d.date = fieldOf(place(m_screen.Text4));
    const QRectF payee = place(m_screen.Text5);
    // The height comes from Combo1, which Text5 stands for. Combo1 is not a design box, so its
    // place on the form is read.
    d.pay = {payee.width(), place(m_screen.Combo1).height(), payee.left(), payee.top()};
    d.words = fieldOf(place(m_screen.Text2));
    d.amt = fieldOf(place(m_screen.Text1));
    d.words2 = fieldOf(place(m_screen.Text6));
    d.cno = m_screen.txtCno ? m_screen.txtCno->text() : QString();
    // Of the stamp just the corner is stored, matching enterDesign and leaveDesign, which move the
    // picture without resizing it.
    const QRectF stamp = place(m_screen.aptxt);
    d.apl = stamp.left();
    d.apt = stamp.top();
    d.logo = fieldOf(place(m_screen.txtLogo));
    return d;
}

// Shows its own message on failure and returns false, so the caller has nothing more to report.
bool DesignMode::saveDesign()
{
    try {
        // Thrown so that a database that does not open takes the same path as a failed write.
        if (!gCon.isOpen() && !OpenCon())
            throw db::DbError(QStringLiteral("The database is not open."));
        // The form is compared with its size on entering: a cheque size that was changed and then
        // put back does not count as changed.
        m_changes.chequeSize = m_form->size() != m_startSize;
        storeDesign(gCon, m_account, currentLayout(), m_chosenFonts, m_changes);
    } catch (const db::DbError &e) {
        dialogs::errorBox(schema::keyGuardRefusal(e).value_or(storeFailed), e.message(), dialogs::Icon::Critical);
        return false;
    }
    return true;
}

// False leaves the designing as it was: it was not on, the starting number was refused, or the
// store failed.
bool DesignMode::leaveDesign()
{
    if (!m_designing)
        return false;
    if (!m_screen.txtCno || !isStartingNumber(m_screen.txtCno->text())) {
        dialogs::msgBox(numberMessage);
        return false;
    }
    // An unfinished drag is dropped, not applied: the box changes place in finishDrag alone, so
    // the layout saved next holds its place from before the drag.
    cancelDrag();

    // The design is stored before anything is undone: a failure keeps the
    // screen designing with nothing lost.
    if (!saveDesign())
        return false;

    unloadRulers();
    makeEdit();

    // The entry controls come back where the placeholders are in the
    // design, and every box goes to its place in it.
    if (m_screen.dt && m_screen.Text4)
        setPlaceTwips(m_screen.dt, designPlace(m_screen.Text4));
    // The list takes the corner and width of the payee box but keeps its own height, the one
    // currentLayout stored.
    if (m_screen.Combo1 && m_screen.Text5) {
        const QRectF payee = designPlace(m_screen.Text5);
        setPlaceTwips(m_screen.Combo1,
                      QRectF(payee.left(), payee.top(), payee.width(), placeTwips(m_screen.Combo1).height()));
    }
    if (m_screen.Image3 && m_screen.aptxt)
        setPlaceTwips(m_screen.Image3,
                      QRectF(designPlace(m_screen.aptxt).topLeft(), placeTwips(m_screen.Image3).size()));
    // Boxes that enterDesign moved into reach or enlarged return to their design places here; the
    // comparison spares those already there.
    for (int i = 0; i < designBoxCount; ++i) {
        if (QWidget *b = m_boxes[size_t(i)]; b && placeTwips(b) != m_places[size_t(i)])
            setPlaceTwips(b, m_places[size_t(i)]);
    }

    // Must come after the places are handed over: from here designPlace answers with the place on
    // the screen and no longer with the design.
    m_designing = false;
    applyState();
    standInFrontOfBorder(false);
    // Clears the placeholder words, so that none is left in a box as if it had been typed.
    for (QWidget *w : {m_screen.Text1, m_screen.Text2, m_screen.Text6, m_screen.Text4, m_screen.Text3,
                       m_screen.Text5})
        setBoxText(w, QString());
    m_form->setMouseTracking(m_trackingBefore);
    // With no account, upDate does nothing.
    m_account = 0;
    m_chosenFonts = {};

    // The screen's hooks are optional, and they run when the state already says that designing is
    // over.
    if (m_screen.setpos)
        m_screen.setpos();
    clearSelection();
    if (m_screen.showFoil)
        m_screen.showFoil();
    if (m_screen.admenu)
        m_screen.admenu();
    if (m_screen.afterLeave)
        m_screen.afterLeave();
    return true;
}

// Stores a font size for the current account. An unknown column, a size that is not a whole
// number, or no account ends it without a message; blanks round the number are accepted, so " 12 "
// gives 12.
void DesignMode::upDate(const QString &column, const QString &size)
{
    const std::optional<FontColumn> col = fontColumnFromName(column);
    bool ok = false;
    const int points = size.trimmed().toInt(&ok);
    if (!col || !ok || m_account == 0)
        return;
    try {
        if (!gCon.isOpen() && !OpenCon())
            return;
        // An account without a stored design has no row to update. The size waits in
        // m_chosenFonts, under the column's number, until saveDesign hands it to storeDesign. The
        // designs:: prefix is needed, as the bare name would find this method.
        if (designs::upDate(gCon, m_account, *col, points) == FontWrite::NoDesignRow)
            m_chosenFonts[size_t(int(*col))] = points;
    } catch (const db::DbError &e) {
        dialogs::errorBox(dialogs::databaseErrorText, e.message());
    }
}

// ---------------------------------------------------------------- designer

QRect DesignMode::clampBounds() const
{
    // Takes in the window frame, not just the inside of the form; without a form the rectangle is
    // empty.
    return m_form ? m_form->frameGeometry() : QRect();
}

void DesignMode::drawBand()
{
    if (!m_band || !m_form)
        return;
    // A rectangle may have its sides crossed. With Left 300 and Right 200 the band starts at 200,
    // and the absolute width keeps its size positive.
    const int l = std::min(m_dragRect.Left(), m_dragRect.Right());
    const int t = std::min(m_dragRect.Top(), m_dragRect.Bottom());
    const QPoint corner = m_form->mapFromGlobal(QPoint(l, t));
    m_band->setGeometry(QRect(corner, QSize(std::abs(m_dragRect.Width()), std::abs(m_dragRect.Height()))));
    m_band->show();
    m_band->raise();
}

void DesignMode::eraseBand()
{
    if (m_band)
        m_band->hide();
}

// Selects the box and turns its place into screen pixels, the unit m_dragRect keeps until the drag
// ends. The box itself stays put; what moves is the band.
void DesignMode::beginMove(QWidget *ctl, QPoint globalPointer)
{
    if (!ctl || !m_form)
        return;
    showHandles(false);
    m_selControl = ctl;
    m_dragRect.SetRectToCtrl(placeOf(ctl));
    m_dragRect.TwipsToScreen(mappingFor(m_form));
    // Keeps the grip: with the box corner at 400, 300 and the press at 410, 305 the offset is 10,
    // 5, so the box does not jump to the pointer.
    m_dragOffset = globalPointer - QPoint(m_dragRect.Left(), m_dragRect.Top());
    // finishDrag compares with this copy to tell which sides changed.
    m_dragStart = m_dragRect;
    m_press.press(globalPointer, QApplication::startDragDistance());
    drawBand();
    m_dragMode = Moving;
    capturePointer();
}

// Resizes the box selected earlier, as a handle does not know its box; without a selection the
// press does nothing.
void DesignMode::beginResize(int handle, QPoint globalPointer)
{
    if (!m_selControl || !m_form)
        return;
    m_dragRect.SetRectToCtrl(placeOf(m_selControl));
    m_dragRect.TwipsToScreen(mappingFor(m_form));
    m_dragStart = m_dragRect;
    m_press.press(globalPointer, QApplication::startDragDistance());
    m_dragHandle = handle;
    showHandles(false);
    m_dragMode = Resizing;
    drawBand();
    capturePointer();
}

// The screen holds the pointer until the release: every move and the release
// come to it wherever the pointer is, also when the widget that took the
// press hides (a handle hides as its resize starts, and Qt would otherwise
// drop the rest of that press).
void DesignMode::capturePointer()
{
    // Qt lets only a visible widget grab the mouse.
    if (m_form && m_form->isVisible())
        m_form->grabMouse();
}

// Gives back the form's own grab and leaves one held by another widget alone, so it may be called
// when no drag is on.
void DesignMode::releasePointer()
{
    if (m_form && QWidget::mouseGrabber() == m_form)
        m_form->releaseMouse();
}

// Serves the ruler markers and the drag. With no drag, just moves over the form shift the markers;
// during one, every move does, whichever widget reported it.
void DesignMode::pointerMoved(QPoint global, bool fromForm)
{
    if (!m_form)
        return;
    if (m_designing && (fromForm || m_dragMode != Idle)) {
        const QPoint local = m_form->mapFromGlobal(global);
        moveMarkers(float(local.x() * twipsPerPixelX()), float(local.y() * twipsPerPixelY()));
    }
    if (m_dragMode == Idle)
        return;
    // Until the press is a drag the band stays where the box is; from then
    // on it follows from the press point.
    const std::optional<QPoint> by = m_press.moved(global);
    if (!by)
        return;
    // The pointer is rebuilt from the press point and the accepted distance, then held within the
    // bounds, so the band cannot be pulled on past them.
    const QPoint p = clampPointer(m_press.pressedAt() + *by, clampBounds());
    eraseBand();
    if (m_dragMode == Moving)
        moveBand(m_dragRect, p, m_dragOffset);
    else
        resizeBand(m_dragRect, m_dragHandle, p);
    drawBand();
}

void DesignMode::finishDrag()
{
    // Does nothing without a drag, which is why press handlers can call it first to close one
    // whose release was lost.
    if (m_dragMode == Idle)
        return;
    eraseBand();
    releasePointer();
    m_press.end();
    // Read before the mode is cleared below; afterwards a resize could not be told from a move.
    const unsigned edges = m_dragMode == Resizing ? handleEdges(m_dragHandle) : 0u;
    m_dragMode = Idle;
    if (!m_selControl || !m_form)
        return;
    QWidget *const sel = m_selControl;
    const CRect settled =
        settleBand(m_dragRect, edges, minimumPixels(twipsPerPixelX()), minimumPixels(twipsPerPixelY()));
    // What the band changed; a click only selects.
    const unsigned changed = (settled.Left() != m_dragStart.Left() ? ChangedLeft : 0u)
                             | (settled.Top() != m_dragStart.Top() ? ChangedTop : 0u)
                             | (settled.Width() != m_dragStart.Width() ? ChangedWidth : 0u)
                             | (settled.Height() != m_dragStart.Height() ? ChangedHeight : 0u);
    // With nothing changed no place is written, so a plain click puts no rounding from twips to
    // pixels and back into the design.
    if (changed) {
        m_dragRect = settled;
        m_dragRect.ScreenToTwips(mappingFor(m_form));
        ControlPlace place = placeOf(sel);
        m_dragRect.SetCtrlToRect(place);
        applyPlace(sel, place);
        changeDesign(sel, changed);
    }
    // Read again from the box in twips, the unit showHandles expects; the pixels of the drag would
    // put the handles in the wrong place.
    m_dragRect = CRect();
    m_dragRect.SetRectToCtrl(placeOf(sel));
    showHandles(true);
}

// The design takes from the box's place on the screen only what the clerk
// changed: a box shown larger than its design keeps its own size when moved,
// and its own height when only made wider.
void DesignMode::changeDesign(QWidget *box, unsigned changed)
{
    const int i = boxIndex(box);
    if (i < 0)
        return;
    // Reads the box on the form, so the box must have been moved before this is called.
    const QRectF now = placeTwips(box);
    QRectF &design = m_places[size_t(i)];
    // A box designed 200 wide but shown 600 wide and then moved brings just the new left or top;
    // its width stays 200. moveLeft and moveTop shift the rectangle without resizing it.
    if (changed & ChangedWidth)
        design.setWidth(now.width());
    if (changed & ChangedHeight)
        design.setHeight(now.height());
    if (changed & ChangedLeft)
        design.moveLeft(now.left());
    if (changed & ChangedTop)
        design.moveTop(now.top());
    // Tells storeDesign which parts of which box the clerk changed.
    m_changes.mark(designBoxes()[size_t(i)].box, changed);
}

// Ends a drag without applying it; the selection stays, and clearSelection is the one that drops
// it too.
void DesignMode::cancelDrag()
{
    eraseBand();
    releasePointer();
    m_press.end();
    m_dragMode = Idle;
}

// While designing, a press on a box or a handle inside the border's band goes
// to it: the band takes only presses that hit neither.
void DesignMode::standInFrontOfBorder(bool inFront)
{
    if (!m_border)
        return;
    // Left empty when designing ends, which takes the boxes and handles out of the border's way
    // again.
    QList<QWidget *> front;
    if (inFront) {
        for (const QPointer<QWidget> &b : m_boxes)
            front.append(b.data());
        for (const QPointer<QFrame> &h : m_handles)
            front.append(h.data());
    }
    m_border->setInFront(front);
}

// Handles a press that reached the form itself. Hitting a box starts a move; hitting none clears
// the selection.
void DesignMode::pressSurface(QPoint local)
{
    std::vector<HitCandidate> candidates;
    for (const QPointer<QWidget> &b : m_boxes) {
        HitCandidate c;
        if (b) {
            c.visible = b->isVisibleTo(m_form);
            c.place = placeOf(b);
        }
        // An entry is added for a missing box as well, so that the index from hitTest fits
        // m_boxes.
        candidates.push_back(c);
    }
    const int hit = hitTest(candidates, float(local.x() * twipsPerPixelX()), float(local.y() * twipsPerPixelY()));
    if (hit >= 0) {
        beginMove(m_boxes[size_t(hit)], m_form->mapToGlobal(local));
        return;
    }
    m_selControl = nullptr;
    showHandles(false);
}

// Offers a font size for boxes that have a font column in the table; other boxes ignore the click,
// and an empty answer writes nothing.
void DesignMode::rightClickBox(QWidget *b)
{
    std::optional<FontColumn> font;
    for (int i = 0; i < designBoxCount; ++i) {
        if (m_boxes[size_t(i)] == b)
            font = designBoxes()[size_t(i)].font;
    }
    if (!font)
        return;
    const QString size = frmSize::choose(m_form);
    if (!size.isEmpty())
        upDate(fontColumnName(*font), size);
}

// ---------------------------------------------------------------- events

bool DesignMode::eventFilter(QObject *watched, QEvent *event)
{
    // True keeps an event from its widget. The form is tested first, then the handles, then the
    // boxes with their parts.
    if (m_form && watched == m_form)
        return formEvent(event);
    if (const int h = handleIndex(watched); h >= 0)
        return handleEvent(h, event);
    if (QWidget *b = boxFor(watched))
        return boxEvent(b, event);
    return false;
}

bool DesignMode::formEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        if (m_designing)
            placeRulers(m_form);
        return false;
    case QEvent::Hide:
        // A hidden form cannot keep the grab, so a drag under way is dropped and the box stays
        // where it was.
        cancelDrag();
        return false;
    case QEvent::MouseMove:
        pointerMoved(globalOf(event), true);
        // Moves are kept from the form just during a drag; otherwise it still gets them after the
        // markers have followed.
        return m_dragMode != Idle;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (!m_designing || me->button() != Qt::LeftButton)
            return false;
        finishDrag(); // a release that never arrived
        pressSurface(me->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || m_dragMode == Idle)
            return false;
        finishDrag();
        return true;
    }
    default:
        return false;
    }
}

bool DesignMode::boxEvent(QWidget *b, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it is treated alike; a quick second
    // press would otherwise start no drag.
    case QEvent::MouseButtonDblClick: {
        const auto *me = static_cast<QMouseEvent *>(event);
        if (!m_designing) {
            // Takes off the arrow cursor that a press while designing put on the box.
            b->unsetCursor();
            return false;
        }
        if (me->button() == Qt::LeftButton) {
            finishDrag();
            b->setCursor(Qt::ArrowCursor);
            // The focus brings the arrow keys to this box, so that it can be nudged after the
            // click.
            b->setFocus(Qt::MouseFocusReason);
            beginMove(b, globalOf(event));
            return true;
        }
        b->unsetCursor();
        if (me->button() == Qt::RightButton) {
            rightClickBox(b);
            return true;
        }
        return false;
    }
    case QEvent::MouseMove:
        // Outside a drag the box keeps its own mouse moves.
        if (m_dragMode == Idle)
            return false;
        pointerMoved(globalOf(event), false);
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton || m_dragMode == Idle)
            return false;
        finishDrag();
        return true;
    case QEvent::KeyPress:
        if (m_designing) {
            // From where the box is shown, as a drag moves it.
            if (const std::optional<QPoint> d = nudgeFor(static_cast<QKeyEvent *>(event)->key())) {
                moveTwips(b, d->x(), d->y());
                // A nudge goes along one axis: a step in x marks the left side, any other step the
                // top. The other side keeps its design value, even where the box is shown
                // elsewhere.
                changeDesign(b, d->x() ? ChangedLeft : ChangedTop);
            }
        }
        return false; // the box still handles the key
    default:
        return false;
    }
}

// Mouse events on a handle stop here, used or not. Passed on, a press would reach the form below,
// whose pressSurface could drop the selection being resized.
bool DesignMode::handleEvent(int index, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (m_designing && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            finishDrag();
            beginResize(index, globalOf(event));
        }
        return true;
    case QEvent::MouseMove:
        if (m_dragMode != Idle)
            pointerMoved(globalOf(event), false);
        return true;
    case QEvent::MouseButtonRelease:
        // The form usually gets this release through its grab; the handle covers the case where no
        // grab was taken.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            finishDrag();
        return true;
    default:
        return false;
    }
}

} // namespace designs
