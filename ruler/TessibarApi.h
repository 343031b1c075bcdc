#pragma once
// Entry points of the ruler control library, looked up by name at run time.
//
// The library registers the class "vb6Tessimark.Tessimark" with its own file
// path in the per-user class registry, an INI file with the group [Classes]
// (class name = library path). The file is
// $XDG_CONFIG_HOME/Vellumo/classes.ini (the generic config folder), or the
// file named by the environment variable VELLUMO_CLASS_REGISTRY.
//
// A host finds the library there, loads it and calls DllCreateControl:
//
//   void *DllCreateControl(const char *className, void *hostWidget,
//                          const void *storedProperties);
//
// className: the registered class name (compared without regard to case).
// hostWidget: the QWidget * that will own the control, or null.
// storedProperties: a const QVariantMap * of the host's stored values for the
//   control (names compared without regard to case), or null for a new
//   control without stored values.
// Returns the new control as a QObject * (it is a QWidget), shown inside the
// host (a control without host is left hidden), or null when the class is not this library's or no QApplication runs
// on the calling thread.
#include "TessibarExport.h"

#include <QString>

// Results of the registration entry points.
#define TESSIBAR_S_OK 0
#define TESSIBAR_S_FALSE 1
#define TESSIBAR_E_FAIL (-1)

extern "C" {
// Writes the class name with this library's path into the class registry.
TESSIBAR_EXPORT int DllRegisterServer(void);
// Removes the class name when it names this library (a registration made by
// another copy of the library is left alone).
TESSIBAR_EXPORT int DllUnregisterServer(void);
// TESSIBAR_S_OK when no control of the library is alive, TESSIBAR_S_FALSE otherwise.
TESSIBAR_EXPORT int DllCanUnloadNow(void);
TESSIBAR_EXPORT void *DllCreateControl(const char *className, void *hostWidget,
                                       const void *storedProperties);
}

namespace tessibar {

// The class registry file in use.
TESSIBAR_EXPORT QString classRegistryFile();
// The canonical path of this library's file.
TESSIBAR_EXPORT QString libraryPath();

} // namespace tessibar
