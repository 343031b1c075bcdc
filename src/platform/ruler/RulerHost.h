#pragma once
// Creates the ruler control by its registered class name at run time.
//
// The ruler library is never linked: its path is looked up in the per-user
// class registry, the library is loaded with QLibrary and its factory
// DllCreateControl is called. The control is then reached through its Qt
// properties (RulerMode, Orientation, BorderStyle, BackColor, ForeColor) and
// its invokable MouseMoved.
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QObject;
class QWidget;

namespace ruler {

// Registered class name of the ruler control.
inline const QString tessimarkClass = QStringLiteral("vb6Tessimark.Tessimark");

// The class registry: an INI file with the group [Classes] (class name =
// library path) in the user's config folder, or the file named by the
// environment variable VELLUMO_CLASS_REGISTRY.
QString classRegistryFile();

// The library registered for className (names compared without regard to
// case); empty when the class is not registered.
QString registeredLibrary(const QString &className);

// Creates the control registered as className inside host, loaded from the
// host's stored values for it (names compared without regard to case). On
// failure returns null and, when error is given, a message for the user.
QObject *createControl(const QString &className, QWidget *host, const QVariantMap &stored,
                       QString *error = nullptr);

// A created ruler, called late-bound. Becomes empty when the control is freed
// with its host.
class RulerControl {
public:
    RulerControl() = default;
    explicit RulerControl(QObject *control);

    QObject *object() const { return m_control.data(); }
    bool isNull() const { return m_control.isNull(); }

    // Moves the marker line to x twips along the ruler.
    void MouseMoved(float x) const;

    QVariant property(const char *name) const;
    bool setProperty(const char *name, const QVariant &value) const;

private:
    QPointer<QObject> m_control;
    QMetaMethod m_mouseMoved;
};

} // namespace ruler
