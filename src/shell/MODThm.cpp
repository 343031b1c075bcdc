/*
 * Colours a form by walking its controls, asking theme::controlPaint what each should get from its
 * name, kind and the language, and applying the answer through palettes and fonts. For each
 * control the order is font, background, border, grid style, since later steps overwrite palette
 * roles set by earlier ones. The form itself and its strip or hint bar are painted after the walk,
 * so their colours win over what the rules gave them.
 */
#include "shell/MODThm.h"

#include "core/Theme.h"
#include "platform/twips/Twips.h"
#include "shell/FormControls.h"
#include "shell/GridWidths.h"

#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaProperty>
#include <QTableView>
#include <QVariant>
#include <QWidget>

namespace {

// The casts accept subclasses too, so a QDateEdit counts as a date picker. Grids have no kind of
// their own and come out as Other; styleGrid recognises them by its own cast.
theme::ControlKind kindOf(const QWidget *w)
{
    if (qobject_cast<const QLabel *>(w))
        return theme::ControlKind::Label;
    if (qobject_cast<const QGroupBox *>(w))
        return theme::ControlKind::Frame;
    if (qobject_cast<const QDateTimeEdit *>(w))
        return theme::ControlKind::DatePicker;
    return theme::ControlKind::Other;
}

// Background of a widget: the window colour (frames, labels, strips and the
// form) and the button colour (buttons, check boxes, option buttons), with a
// text colour that reads on it, and a paler one while it is disabled.
void paintBackground(QWidget *w, const QColor &colour)
{
    const QColor text = theme::readableTextOn(colour);
    const QColor disabled = theme::disabledTextOn(colour);
    QPalette p = w->palette();
    // Set without a group, a colour holds for the active, inactive and disabled states alike; only
    // the text colours differ by state.
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor &shown = group == QPalette::Disabled ? disabled : text;
        p.setColor(group, QPalette::WindowText, shown);
        p.setColor(group, QPalette::ButtonText, shown);
    }
    w->setPalette(p);
    // A child widget does not fill its background by default, so without this the new window
    // colour would not show on a plain label.
    w->setAutoFillBackground(true);
}

void paintBorder(QWidget *w, const QColor &colour)
{
    // A marker control of our own exposes its border as a property.
    const int prop = w->metaObject()->indexOfProperty("borderColor");
    if (prop >= 0) {
        w->metaObject()->property(prop).write(w, colour);
        return;
    }
    // QLabel derives from QFrame but draws its text with WindowText, so it is left out to keep the
    // readable colour paintBackground gave it. For other frames this replaces that colour, so the
    // border has to come second.
    if (qobject_cast<QFrame *>(w) && !qobject_cast<QLabel *>(w)) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, colour); // plain frame lines
        w->setPalette(p);
    }
}

void styleGrid(QWidget *w, const theme::Colours &colours)
{
    auto *view = qobject_cast<QTableView *>(w);
    if (!view)
        return;
    QPalette p = view->palette();
    p.setColor(QPalette::Highlight, colours.accent);
    p.setColor(QPalette::HighlightedText, theme::selectedText);
    view->setPalette(p);

    QFont f = view->font();
    f.setFamily(theme::fontName);
    f.setBold(true);
    view->setFont(f);

    for (QHeaderView *header : {view->horizontalHeader(), view->verticalHeader()}) {
        QPalette hp = header->palette();
        hp.setColor(QPalette::Button, colours.accent);
        hp.setColor(QPalette::Window, colours.accent);
        hp.setColor(QPalette::ButtonText, colours.light);
        header->setPalette(hp);
    }

    const int minRow = twips::toPixelsY(theme::gridMinRowHeightTwips);
    QHeaderView *rows = view->verticalHeader();
    rows->setMinimumSectionSize(minRow);
    if (rows->defaultSectionSize() < minRow)
        rows->setDefaultSectionSize(minRow);
    // Raises only the rows below the minimum; taller ones keep their height.
    for (int r = 0; r < rows->count(); ++r) {
        if (rows->sectionSize(r) < minRow)
            rows->resizeSection(r, minRow);
    }
    // The bold font needs more room for the column titles.
    fitColumnTitles(view);
}

// Tone::None would come out as the light colour here, so callers test for it first.
QColor toneColour(theme::Tone tone, const theme::Colours &colours)
{
    return tone == theme::Tone::Accent ? colours.accent : colours.light;
}

} // namespace

void ApplyTheme(QWidget *form, QWidget *picture1, const QString &themeName, const QString &langName)
{
    if (!form)
        return;
    const theme::Colours colours = theme::coloursFor(themeName);

    for (QObject *control : formcontrols::controls(form)) {
        auto *w = qobject_cast<QWidget *>(control);
        // The rules go by object name, so an unnamed widget has nothing to be matched on and keeps
        // its look.
        if (!w || qobject_cast<QMenu *>(w) || w->objectName().isEmpty())
            continue;
        const theme::ControlPaint paint = theme::controlPaint(w->objectName(), kindOf(w), langName);
        if (paint.languageFont) {
            QFont f = w->font();
            f.setFamily(theme::fontName);
            w->setFont(f);
        }
        if (paint.background != theme::Tone::None)
            paintBackground(w, toneColour(paint.background, colours));
        if (paint.border != theme::Tone::None)
            paintBorder(w, toneColour(paint.border, colours));
        if (paint.gridStyle)
            styleGrid(w, colours);
    }

    if (form->objectName() != theme::previewFormName) {
        paintBackground(form, colours.light);
        if (picture1)
            paintBackground(picture1, colours.accent);
    } else {
        if (auto *hint = qobject_cast<QWidget *>(formcontrols::findControl(form, theme::previewHintName)))
            paintBackground(hint, colours.accent);
        paintBackground(form, theme::previewBackground);
    }
}

void paintControl(QWidget *control, const QColor &colour)
{
    if (control)
        paintBackground(control, colour);
}

void setContextMenuEnabled(QWidget *editBox, bool enabled)
{
    if (!editBox)
        return;
    // The former policy is kept as a dynamic property on the box itself, so each box has its own
    // and it goes away with the box.
    static const char savedPolicy[] = "vellumoSavedContextMenuPolicy";
    const QVariant saved = editBox->property(savedPolicy);
    if (!enabled) {
        // Without this test a second switch-off would save PreventContextMenu as the policy to
        // return to. Validity is tested, not the number, because NoContextMenu is 0 and is still a
        // saved policy.
        if (!saved.isValid())
            editBox->setProperty(savedPolicy, int(editBox->contextMenuPolicy()));
        // Not deferred to the parent either: no menu at all.
        editBox->setContextMenuPolicy(Qt::PreventContextMenu);
    } else if (saved.isValid()) {
        editBox->setContextMenuPolicy(Qt::ContextMenuPolicy(saved.toInt()));
        // Writing an invalid variant removes the property, so the next switch-off saves afresh.
        // Switching on a box that was never switched off changes nothing.
        editBox->setProperty(savedPolicy, QVariant());
    }
}
