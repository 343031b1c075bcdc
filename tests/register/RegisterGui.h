#pragma once
// The register's window tests: the register fixture as the program's
// database, the real entry screen and tool-bar window, printers that print
// into PDF files, and message boxes answered by the test.
#include "DialogAnswerer.h"
#include "PdfHost.h"
#include "RegisterFixture.h"

#include <QTemporaryDir>
#include <memory>

class frmRep;
class QWidget;

struct RegisterGui {
    RegisterGui();
    ~RegisterGui();

    QTemporaryDir store; // the settings
    QTemporaryDir out;   // printed PDF files
    std::unique_ptr<RegisterFixture> fx;
    std::unique_ptr<PdfHost> host;
    DialogAnswerer answers;

    // "Reports" of the tool-bar window.
    frmRep *openReports();
    // The period tab from..to, typed into its date boxes.
    void showPeriod(frmRep *f, const QDate &from, const QDate &to);
    // The Prepared tab for the entry date, status "All".
    [[nodiscard]] bool showPrepared(frmRep *f, const QDate &entered);
    // A row's stored value.
    QVariant stored(qint64 key, const QString &column);
    // The visible captions of the form that their controls cut: "name: text".
    static QStringList cutCaptions(QWidget *form);
    // Every window goes.
    static void closeAll();
};
