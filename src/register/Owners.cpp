/*
 * Reparents a register form to its owner, keeping its window flags, and then shows and activates
 * it.
 */
#include "register/Owners.h"

#include "shell/WindowReturn.h"

#include <QWidget>

namespace reg {

void setOwner(QWidget *form, QWidget *owner)
{
    if (form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags());
}

void showOwnedBy(QWidget *form, QWidget *owner)
{
    setOwner(form, owner);
    form->show();
    shell::activate(form);
}

} // namespace reg
