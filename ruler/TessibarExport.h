/*
 * Marks symbols as exported while the library is built, imported elsewhere.
 */
#pragma once
#include <QtGlobal>

#if defined(TESSIBAR_LIBRARY)
#define TESSIBAR_EXPORT Q_DECL_EXPORT
#else
#define TESSIBAR_EXPORT Q_DECL_IMPORT
#endif
