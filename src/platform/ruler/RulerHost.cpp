/*
 * Turns a class name into a live control: the registry file gives a library path, QLibrary loads
 * it, and the library's exported factory builds the control inside the host. createControl stops
 * at the first step that fails and returns null with a message. RulerControl reaches the finished
 * object through Qt's meta-object calls, so nothing here needs the control's own type.
 */
#include "platform/ruler/RulerHost.h"

#include "ClassRegistry.h"

#include <QFileInfo>
#include <QLibrary>
#include <QSettings>
#include <QStandardPaths>

namespace ruler {

namespace {

// The factory that every control library exports (see the library's TessibarApi.h).
using CreateControl = void *(*)(const char *className, void *hostWidget, const void *storedProperties);

} // namespace

QString classRegistryFile()
{
    return classregistry::file();
}

QString registeredLibrary(const QString &className)
{
    const QString file = classRegistryFile();
    if (className.isEmpty() || !QFileInfo::exists(file))
        return {};
    QSettings registry(file, QSettings::IniFormat);
    registry.beginGroup(QStringLiteral("Classes"));
    const QStringList keys = registry.childKeys();
    for (const QString &key : keys) {
        // Keys are compared one by one because value() cannot be relied on to ignore case. The
        // first match in childKeys() order wins.
        if (key.compare(className, Qt::CaseInsensitive) == 0)
            return registry.value(key).toString();
    }
    return {};
}

QObject *createControl(const QString &className, QWidget *host, const QVariantMap &stored,
                       QString *error)
{
    auto fail = [error](const QString &text) -> QObject * {
        if (error)
            *error = text;
        return nullptr;
    };

    const QString path = registeredLibrary(className);
    if (path.isEmpty()) {
        return fail(QStringLiteral("The control class \"%1\" is not registered. "
                                   "Run tessibar-register from the program's folder "
                                   "to register the ruler library.")
                        .arg(className));
    }
    // The library stays loaded for the rest of the run: controls made by it
    // may live as long as their hosts.
    QLibrary library(path);
    if (!library.load()) {
        return fail(QStringLiteral("The library \"%1\" registered for the control class \"%2\" "
                                   "cannot be loaded: %3")
                        .arg(path, className, library.errorString()));
    }
    auto create = reinterpret_cast<CreateControl>(library.resolve("DllCreateControl"));
    if (!create) {
        return fail(QStringLiteral("The library \"%1\" registered for the control class \"%2\" "
                                   "is not a control library.")
                        .arg(path, className));
    }
    const QByteArray name = className.toUtf8();
    // The map crosses as an untyped pointer, so the library must read it as the same QVariantMap
    // type. It belongs to the caller.
    void *made = create(name.constData(), static_cast<void *>(host), &stored);
    if (!made) {
        return fail(QStringLiteral("The library \"%1\" cannot create the control class \"%2\".")
                        .arg(path, className));
    }
    if (error)
        error->clear();
    // This is right only if the factory turned a QObject pointer into the void pointer; the
    // address of another base class would be misread here.
    return static_cast<QObject *>(made);
}

RulerControl::RulerControl(QObject *control)
    : m_control(control)
{
    if (control) {
        const QMetaObject *meta = control->metaObject();
        // The signature must be in Qt's normalized form. An index of -1 leaves m_mouseMoved
        // invalid, and MouseMoved() then does nothing.
        const int index = meta->indexOfMethod("MouseMoved(float)");
        if (index >= 0)
            m_mouseMoved = meta->method(index);
    }
}

void RulerControl::MouseMoved(float x) const
{
    if (m_control && m_mouseMoved.isValid())
        m_mouseMoved.invoke(m_control.data(), Qt::DirectConnection, Q_ARG(float, x));
}

QVariant RulerControl::property(const char *name) const
{
    return m_control ? m_control->property(name) : QVariant();
}

bool RulerControl::setProperty(const char *name, const QVariant &value) const
{
    // False also comes back for a name the control does not declare, although QObject then keeps
    // the value as a dynamic property.
    return m_control && m_control->setProperty(name, value);
}

} // namespace ruler
