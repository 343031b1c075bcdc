/*
 * Turns each print job into a numbered PDF file, whether the printer was selected by name or
 * through the pretended dialog.
 */
#include "PdfHost.h"

#include <QDir>
#include <QPrinter>
#include <algorithm>

void PdfHost::select(QPrinter &printer, const QString &name)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString folder = name == u"Broken" ? m_folder + QStringLiteral("/missing") : m_folder;
    printer.setOutputFileName(QStringLiteral("%1/%2-%3.pdf").arg(folder, name).arg(++jobs, 2, 10, QLatin1Char('0')));
}

bool PdfHost::chooseInDialog(QPrinter &printer, QWidget *)
{
    ++dialogsShown;
    if (dialogAccepts)
        select(printer, QStringLiteral("Dialog PDF"));
    return dialogAccepts;
}

QStringList PdfHost::files() const
{
    // Sorted by name, "Cheque PDF-02.pdf" would come before "Dialog PDF-01.pdf"; comparing
    // "02.pdf" with "01.pdf" restores the job order, as text, up to job 99.
    QStringList names = QDir(m_folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    // In job order: the number after the last '-'.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.section(u'-', -1) < b.section(u'-', -1);
    });
    for (QString &n : names)
        n = QDir(m_folder).filePath(n);
    return names;
}
