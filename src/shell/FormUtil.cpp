#include "shell/FormUtil.h"

#include "core/CaptionFit.h"
#include "platform/twips/Twips.h"
#include "shell/ComboBoxes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

namespace formutil {

void setTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twips::toPixelsX(left), twips::toPixelsY(top), twips::toPixelsX(width),
                   twips::toPixelsY(height));
}

void resizeTwips(QWidget *w, int width, int height)
{
    w->resize(twips::toPixelsX(width), twips::toPixelsY(height));
}

void centreOnScreen(QWidget *w)
{
    QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

namespace {

// A caption as it is shown: without its mnemonic marks ("&&" shows one "&").
QString shownCaption(QString text)
{
    const QChar kept(0x1);
    text.replace(QLatin1String("&&"), QString(kept));
    text.remove(u'&');
    text.replace(kept, u'&');
    return text;
}

int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int widestWord(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

int captionShortfall(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return 0;
        const QString text = label->textFormat() == Qt::PlainText ? label->text() : shownCaption(label->text());
        const int room = label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
        if (label->wordWrap()) {
            const int word = widestWord(label->fontMetrics(), text) - room;
            if (word > 0)
                return word;
            return label->heightForWidth(label->width()) > label->height() ? 1 : 0;
        }
        return std::max(0, widestLine(label->fontMetrics(), text) - room);
    }
    if (const auto *box = qobject_cast<const QGroupBox *>(control)) {
        if (box->title().isEmpty())
            return 0;
        // The title starts a few pixels in from the frame's left edge.
        return std::max(0, box->fontMetrics().horizontalAdvance(shownCaption(box->title())) + 8 - box->width());
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return 0;
        // A tool bar's button that shows its icon alone shows no caption.
        if (const auto *tool = qobject_cast<const QToolButton *>(control);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return 0;
        if (qobject_cast<const QPushButton *>(control))
            return std::max(0, button->fontMetrics().horizontalAdvance(shownCaption(button->text())) + 4
                                   - button->width());
        // Check boxes and option buttons: the caption starts after the box and
        // its spacing.
        QStyleOptionButton option;
        option.initFrom(button);
        const bool radio = qobject_cast<const QRadioButton *>(control) != nullptr;
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
        const int needed = contents.left() + button->fontMetrics().horizontalAdvance(shownCaption(button->text())) + 1;
        return std::max(0, needed - button->width());
    }
    return 0;
}

int boxTextShortfall(const QWidget *control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QFontMetrics metrics = combo->fontMetrics();
        int widest = metrics.horizontalAdvance(combo->currentText());
        // A list of names (payees, accounts) is the clerk's data, of any
        // length and size: the box is not sized to it, only to its text.
        if (!holdsNameList(combo))
            for (int i = 0; i < combo->count(); ++i)
                widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
        // An editable box's line keeps two pixels on either side.
        return std::max(0, widest + (combo->isEditable() ? 4 : 2) - field.width());
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(control); edit && edit->echoMode() == QLineEdit::Password) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        const int room = contents.width() - margins.left() - margins.right() - 4;
        return std::max(0, edit->fontMetrics().horizontalAdvance(edit->displayText()) - room);
    }
    return 0;
}

namespace {

int widestItem(const QComboBox *box)
{
    const QFontMetrics metrics = box->view()->fontMetrics();
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)));
    return widest;
}

// The list's frame, its items' margins and a scroll bar.
int listChrome(const QComboBox *box)
{
    const QAbstractItemView *view = box->view();
    return 2 * view->frameWidth() + 2 * box->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8
           + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

} // namespace

void widenListToItems(QComboBox *box)
{
    box->view()->setMinimumWidth(widestItem(box) + listChrome(box));
}

int listShortfall(const QComboBox *box)
{
    const int room = std::max(box->width(), box->view()->minimumWidth()) - listChrome(box);
    return std::max(0, widestItem(box) - room);
}

bool outOfSight(const QWidget *control)
{
    const QWidget *window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    return !window->rect().intersects(place);
}

namespace {

// The property that keeps a control's own font size while its caption is
// shown smaller.
const char *const ownPoints = "vellumoOwnPoints";
// The property that marks a control whose text fitCaptions made room for.
const char *const fitted = "vellumoFitted";
// A caption is shown no smaller than this share of its own size.
constexpr double smallestShare = 0.75;

int textShortfall(const QWidget *w) { return std::max(captionShortfall(w), boxTextShortfall(w)); }

void setPoints(QWidget *w, double points)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    w->setFont(f);
}

// Gives the control room for `missing` more pixels beside it, when there is.
bool growInto(QWidget *w, int missing, const QWidget *form)
{
    QWidget *parent = w->parentWidget();
    QList<QRect> others;
    for (QWidget *sibling : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (sibling != w && !sibling->isWindow() && sibling->isVisibleTo(form))
            others << sibling->geometry();
    // The container's whole area less its border: a frame's margins are
    // for layouts, and the forms place their controls by hand.
    const QRect room = parent->rect().adjusted(2, 2, -2, -2);
    const auto place = captionfit::grow(w->geometry(), missing, room, others);
    if (place)
        w->setGeometry(*place);
    return place.has_value();
}

// A label tall enough for its caption's lines wraps it at blanks.
bool wrapLabel(QWidget *w)
{
    auto *label = qobject_cast<QLabel *>(w);
    if (!label || label->wordWrap() || widestWord(label->fontMetrics(), label->text()) > label->contentsRect().width())
        return false;
    label->setWordWrap(true);
    if (label->heightForWidth(label->width()) <= label->height())
        return true;
    label->setWordWrap(false);
    return false;
}

// The caption in a smaller size of its font, down to a quarter less, with
// the room beside the control taken as well: the system may match a wider
// face for the forms' fonts than the one they were laid out in.
void shrinkToFit(QWidget *w, const QWidget *form)
{
    const double own = w->property(ownPoints).isValid() ? w->property(ownPoints).toDouble() : w->font().pointSizeF();
    if (own <= 0) // a size in pixels is the form's own choice
        return;
    w->setProperty(ownPoints, own);
    for (double points = own - 0.25; points >= own * smallestShare; points -= 0.25) {
        setPoints(w, points);
        const int missing = textShortfall(w);
        if (missing <= 0 || growInto(w, missing, form))
            return;
    }
    setPoints(w, own);
}

} // namespace

bool fittedByRoom(const QWidget *control) { return control->property(fitted).toBool(); }

void fitCaptions(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (w->window() != form || !w->isVisibleTo(form) || outOfSight(w))
            continue;
        // A caption shown smaller for an earlier text starts again at its own size.
        if (const QVariant own = w->property(ownPoints); own.isValid() && w->font().pointSizeF() != own.toDouble())
            setPoints(w, own.toDouble());
        const int missing = textShortfall(w);
        if (missing <= 0)
            continue;
        w->setProperty(fitted, true);
        if (growInto(w, missing, form) || wrapLabel(w))
            continue;
        shrinkToFit(w, form);
    }
}

} // namespace formutil
