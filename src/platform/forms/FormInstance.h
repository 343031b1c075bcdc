#pragma once
// One shared instance per form class: created on first use, so any form can
// read and set another's controls, and destroyed when the form unloads.
//
//   class frmLogin : public QDialog, public FormInstance<frmLogin> { ... };
//   frmLogin::instance()->show();  frmLogin::unload();
//
// A form with a public Form_Load() has it run once, right after the shared
// instance is created (the first touch of the form loads it).
//
// A form being destroyed loses its own part before Qt takes its controls
// down, and a control that loses the focus or empties its list on the way out
// still signals. So once the form's own part is gone, every control of the
// form (and of the forms it owns) is silenced: no handler of a half-destroyed
// form runs.
#include <QObject>

template <class T>
class FormInstance {
public:
    static T *instance()
    {
        if (!s_instance) {
            s_instance = new T;
            if constexpr (requires(T &form) { form.Form_Load(); })
                s_instance->Form_Load();
        }
        return s_instance;
    }
    static bool isLoaded() { return s_instance != nullptr; }
    // Unloads the shared instance. The object goes with the next turn of the
    // event loop, so a form may unload itself from its own handlers.
    static void unload()
    {
        if (T *form = s_instance) {
            s_instance = nullptr;
            form->hide();
            form->deleteLater();
        }
    }

protected:
    FormInstance() = default;
    ~FormInstance()
    {
        T *form = static_cast<T *>(this);
        if (s_instance == form)
            s_instance = nullptr;
        for (QObject *child : form->template findChildren<QObject *>())
            child->blockSignals(true);
    }

private:
    static inline T *s_instance = nullptr;
};
