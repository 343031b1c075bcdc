/*
 * Records the control's class name and the library's own path in an INI file, and creates controls
 * for a host. Registering and unregistering find that path from an address inside the library,
 * edit one settings group and sync before they read the status, so that the result covers the
 * write. Creating a control does not consult the registry: it checks class name, application and
 * thread, then fills the new control from the stored properties.
 */
#include "TessibarApi.h"

#include "Tessimark.h"

#include <QApplication>
#include <QDir>
#include "ClassRegistry.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVariantMap>

#include <dlfcn.h>

namespace tessibar {

namespace {

const QString classesGroup = QStringLiteral("Classes");

// Any object of the library, to find the library's file by address.
const int libraryAnchor = 0;

// Returns the key as the file spells it, which is the spelling needed to remove it or read its
// value; empty when none matches.
QString registryKeyOf(QSettings &registry, const QString &className)
{
    const QStringList keys = registry.childKeys();
    for (const QString &key : keys) {
        if (key.compare(className, Qt::CaseInsensitive) == 0)
            return key;
    }
    return {};
}

bool samePath(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // A missing file has an empty canonical path, so without the first test two missing files
    // would count as the same.
    return !ca.isEmpty() && ca == cb;
}

} // namespace

QString classRegistryFile()
{
    return classregistry::file();
}

QString libraryPath()
{
    Dl_info info{};
    if (dladdr(&libraryAnchor, &info) == 0 || !info.dli_fname)
        return {};
    // The loader may report a relative or linked path; the canonical form is absolute, and empty
    // when the file no longer exists.
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
}

} // namespace tessibar

using namespace tessibar;

extern "C" {

int DllRegisterServer(void)
{
    const QString path = libraryPath();
    const QString file = classRegistryFile();
    if (path.isEmpty() || file.isEmpty())
        return TESSIBAR_E_FAIL;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return TESSIBAR_E_FAIL;
    QSettings registry(file, QSettings::IniFormat);
    registry.beginGroup(classesGroup);
    const QString className = QString::fromLatin1(Tessimark::registeredClassName);
    // Each pass removes one spelling of the name, so that setValue leaves a single entry.
    for (QString key = registryKeyOf(registry, className); !key.isEmpty();
         key = registryKeyOf(registry, className))
        registry.remove(key);
    registry.setValue(className, path);
    registry.endGroup();
    registry.sync();
    return registry.status() == QSettings::NoError ? TESSIBAR_S_OK : TESSIBAR_E_FAIL;
}

int DllUnregisterServer(void)
{
    const QString file = classRegistryFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return TESSIBAR_S_OK;
    const QString path = libraryPath();
    QSettings registry(file, QSettings::IniFormat);
    registry.beginGroup(classesGroup);
    const QString className = QString::fromLatin1(Tessimark::registeredClassName);
    const QString key = registryKeyOf(registry, className);
    if (!key.isEmpty() && samePath(registry.value(key).toString(), path))
        registry.remove(key);
    registry.endGroup();
    registry.sync();
    return registry.status() == QSettings::NoError ? TESSIBAR_S_OK : TESSIBAR_E_FAIL;
}

int DllCanUnloadNow(void)
{
    return Tessimark::instanceCount() == 0 ? TESSIBAR_S_OK : TESSIBAR_S_FALSE;
}

void *DllCreateControl(const char *className, void *hostWidget, const void *storedProperties)
{
    if (!className
        || QString::fromUtf8(className).compare(QLatin1String(Tessimark::registeredClassName),
                                                Qt::CaseInsensitive) != 0)
        return nullptr;
    // Widgets live only in a widget application, on its own thread.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;

    auto *control = new Tessimark(static_cast<QWidget *>(hostWidget));
    if (const auto *stored = static_cast<const QVariantMap *>(storedProperties))
        control->ReadProperties(*stored);
    else
        control->InitProperties();
    if (hostWidget)
        control->show();
    // The void pointer is made from a QObject pointer, so the host must cast it back to QObject
    // first and only then to a widget type.
    return static_cast<void *>(static_cast<QObject *>(control));
}

} // extern "C"
