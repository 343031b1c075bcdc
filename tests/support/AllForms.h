#pragma once
// Every form of the program, in one list, so that checks that must hold for
// every form (captions that fit, for one) reach each of them. A new form
// class joins the list here; the caption test fails while a form class of
// the sources is missing from it.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace allforms {

struct Form {
    QString name;                     // the class name, which is the form's objectName
    std::function<QWidget *()> load;  // its shared instance, loaded
    std::function<void()> unload;     // unloads it
};

const std::vector<Form> &forms();

// Unloads every form, the last listed first, and lets their deletions happen.
void unloadAll();

// The names of the form classes declared in the sources (classes that take
// a shared instance), read from the header files under srcDir.
QStringList formClassesInSources(const QString &srcDir);

} // namespace allforms
