#pragma once
// Small .xlsx packages made in a test, part by part, to show how the reader
// takes damaged and hostile files.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Writes "crafted.xlsx" into `dir`: a sheet "Names" holding "Alpha" (a shared
// text) in A1 and "Beta" (an inline text) in A2, with any part replaced or
// added by `parts` (part name -> content). The parts are deflated unless
// `stored` (quicker to write, as the fuzz entry point wants). Empty text when
// it cannot.
QString craftedWorkbook(const QTemporaryDir &dir, const QMap<QString, QByteArray> &parts, bool stored = false);

// A worksheet part around the given <sheetData> content.
QByteArray sheetWith(const QByteArray &sheetData);
