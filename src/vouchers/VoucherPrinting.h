#pragma once
// Printing a voucher page on the voucher printer, and the print-out windows
// frmRP ("PV Print") and frmRP2 ("RV Print."): the page as it will print,
// with a "Print" button.
//
// The voucher printer is the settings' "Settings"/"Printer1": an installed
// printer of that name becomes the application's printer; an empty setting
// prints on the application's printer; a name that is not installed is named
// in a message that offers the printer dialog. A print that fails is
// reported and the window stays open.
#include "core/vouchers/VoucherPage.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;

namespace vouchers {

// The logo picture of a path (decoded in memory); null for "None", an empty
// path or a file that is no picture.
QImage logoPicture(const QString &path);

// Makes the voucher printer the application's printer; false when the user
// declined (a printer that is not installed, then No or Cancel).
bool chooseVoucherPrinter(QWidget *parent);

// Prints every page of the voucher on the printer; the error text when it failed.
std::optional<QString> printPages(QPrinter &printer, const VoucherPage &page);
// Draws every page with a painter begun on a printer, or on the document a
// print job draws for one.
void drawPages(QPainter &painter, const VoucherPage &page);

// The print-out window of one kind of voucher.
class VoucherLayout : public QWidget {
    Q_OBJECT
public:
    VoucherLayout(Kind kind, const QString &formName, const QString &caption);

    // The page the window shows and prints, built from the voucher with the
    // window's own captions (those a language file gave it).
    void setVoucher(VoucherPrintInput input);
    const VoucherPage &page() const { return m_page; }
    const VoucherPrintInput &input() const { return m_input; }

    QPushButton *Command1 = nullptr; // "Print"
    QLabel *lblPages = nullptr;      // how many pages print, when more than one

    void Form_Load();

public Q_SLOTS:
    // Prints the page on the voucher printer and closes the window; a
    // failure is reported and the window stays.
    void Command1_Click();

protected:
    void paintEvent(QPaintEvent *e) override;
    virtual void unloadForm() = 0;

private:
    Kind m_kind;
    VoucherPrintInput m_input;
    VoucherPage m_page;
};

// Fills a freshly loaded print-out window and shows it, centred, without an owner.
void showLayout(VoucherLayout *layout, const VoucherPrintInput &input);

} // namespace vouchers
