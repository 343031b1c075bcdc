#pragma once
// The printed voucher as one value: the page's size and its items (texts,
// pictures, lines and boxes at rectangles in twips from the page's top-left
// corner) and the bill grid. The layout window shows it, the printer and the
// report preview print it, all through drawVoucherPage.
//
// Every bill row prints: rows that do not fit in the grid box of the first
// page continue on further pages, under the grid's header row, below the
// title and the voucher number.
#include "core/printing/ChequeRender.h"
#include "core/vouchers/Bill.h"
#include "core/words/Arabic.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPainter;

namespace vouchers {

struct PageItem {
    enum Kind { Text, Picture, Line, Box };
    QString name; // the control of the layout window it stands for
    Kind kind = Text;
    QString text;
    QRectF rect;        // twips; a line runs from its top-left to its bottom-right corner
    RenderFont font;
    TextAlign align = TextAlign::Left;
    bool visible = true;
    bool clip = true;   // a text is cut at its rectangle's bottom (false: further lines show)
    double padding = 0; // twips kept free between a text and its rectangle's left and right edges
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    QColor border;      // invalid: none
    double radius = 0;  // a box's rounded corners
    QImage picture;
};

struct PageGrid {
    QRectF box;           // where the first page shows it (cut at its edges)
    QStringList headers;  // columns 0 to 4
    QList<double> widths; // twips
    QList<QStringList> rows; // every bill row, column 0 (its number) first
    RenderFont font{QStringLiteral("MS Sans Serif"), 8.25, false, false};
    double headerHeight = 350;
    double rowHeight = 240;
    double headerTextTop = 75; // a header title's top below the grid's top
    double textTop = 30;       // a cell text's top below its row's top
    double cellPadding = 45;   // between a cell's text and its column lines

    // Where column `column`'s text stands in a row (or the header) whose text
    // begins at `top`: left-aligned from its left edge, right-aligned (the
    // row number and the amount) to its right edge.
    QRectF cellRect(const QRectF &box, int column, double top, double height) const;
};

struct VoucherPage {
    Kind kind = Kind::Payment;
    QSizeF size;
    std::vector<PageItem> items;
    PageGrid grid;

    PageItem *find(QStringView name);
    const PageItem *find(QStringView name) const;
    int pageCount() const;
    // The bill rows that page `page` shows: [first, last).
    std::pair<int, int> rowsOn(int page) const;
    // Where page `page` shows the grid.
    QRectF gridBox(int page) const;
};

// What the print-out takes from its voucher form.
struct VoucherPrintInput {
    Kind kind = Kind::Payment;
    QString companyName;
    QString companyAddress;
    QImage logo;              // null: no logo
    bool hideCompany = false; // "Hide Company Name and Address"
    bool cash = false;        // "Cash"
    QString number;           // the number box
    QDate voucherDate;
    QString payee;
    QString being;
    QString cno;
    QString cdate;
    QString bank;
    QString amountText;       // the amount box
    QString symbol;           // the account's, left out of the amount
    QString fractionBase;     // "1000": three decimals
    QString amtLang;          // words language of the title strip
    std::optional<QString> words; // the words line, when the caller wrote it
    words::ArabicNames arabic; // of the voucher's account
    QString total;            // the grid total (payment print-out only)
    QString descr;
    QStringList headers;
    QList<double> widths;
    QList<QStringList> rows;
    QString langName;         // user-interface language
    // Captions of the layout that a language file replaced, by control name.
    QMap<QString, QString> captions;
};

// The captions of the layout window's controls (control name to text).
const QMap<QString, QString> &layoutCaptions(Kind kind);
// The layout window's size in twips.
QSizeF layoutSize(Kind kind);

// The amount box reads as the cheque screen reads its own
// (entry::readAmount): the account's symbol, every "," and every blank left
// out.
// The amount in words with its end mark ("- 50/100 ***", or "***" without a
// fraction), or the Arabic line; empty words for a language outside the seven.
QString voucherWords(const QString &amountText, const QString &symbol, const QString &fractionBase,
                     const QString &amtLang, const words::ArabicNames &arabic = {});
// The figure: thousands separators above 999.99, in the decimals; a text
// that is no amount stands as it is.
QString voucherFigure(const QString &amountText, const QString &symbol, int decimals);

// A fresh layout filled from the voucher.
VoucherPage buildVoucherPage(const VoucherPrintInput &in);

// Draws one page with its top-left corner at the painter's origin; the
// painter must be scaled to twips (printing::scaleToTwips).
void drawVoucherPage(QPainter &painter, const VoucherPage &page, int pageIndex);

} // namespace vouchers
