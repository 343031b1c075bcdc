/*
 * Walks a form's object tree into a flat list, searches that list by name, and reads or writes a
 * control's caption according to its Qt class. The list is rebuilt on every search, so it follows
 * controls added or removed since, at the cost of a full walk per lookup.
 */
#include "shell/FormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace formcontrols {

namespace {

void collect(QObject *parent, QList<QObject *> &out)
{
    for (QObject *child : parent->children()) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            // Another window owned by the form: not one of its controls.
            if (w->isWindow() && !qobject_cast<QMenu *>(w))
                continue;
        }
        if (!child->objectName().startsWith(QLatin1String("qt_")))
            out.append(child);
        // Descends even when the child itself was left out by name: a scroll area's viewport is a
        // "qt_" widget, yet holds the form's own controls.
        collect(child, out);
    }
}

} // namespace

QList<QObject *> controls(QWidget *form)
{
    QList<QObject *> out;
    if (form)
        collect(form, out);
    return out;
}

QObject *findControl(QWidget *form, const QString &name)
{
    if (!form || name.isEmpty())
        return nullptr;
    // A caseless match is only remembered, as an exact one may follow: searching "total" among
    // "Total" and then "total" gives the second.
    QObject *caseless = nullptr;
    for (QObject *c : controls(form)) {
        const QString n = c->objectName();
        if (n == name)
            return c;
        if (!caseless && n.compare(name, Qt::CaseInsensitive) == 0)
            caseless = c;
    }
    return caseless;
}

// Null matches none of the casts and gives false, so the result of findControl can be passed
// straight in.
bool setCaption(QObject *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (!label->pixmap().isNull() || label->movie())
            return false; // a picture, not a caption
        // Under the default automatic format, a text that looks like HTML would be rendered as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setText(text);
        return true;
    }
    if (auto *frame = qobject_cast<QGroupBox *>(control)) {
        frame->setTitle(text);
        return true;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
        // The index is -1 while the control has no tabs.
        if (tabs->currentIndex() < 0)
            return false;
        tabs->setTabText(tabs->currentIndex(), text);
        return true;
    }
    if (auto *menu = qobject_cast<QMenu *>(control)) {
        menu->setTitle(text);
        return true;
    }
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->setText(text);
        return true;
    }
    return false;
}

QString caption(const QObject *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *frame = qobject_cast<const QGroupBox *>(control))
        return frame->title();
    if (auto *tabs = qobject_cast<const QTabWidget *>(control))
        return tabs->currentIndex() < 0 ? QString() : tabs->tabText(tabs->currentIndex());
    if (auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    if (auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    return QString();
}

} // namespace formcontrols
