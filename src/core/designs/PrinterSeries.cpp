/*
 * Holds the fixed starting series and writes them to tblPrinter. fillEmptySeries opens the
 * transaction that addStandardSeries relies on, and looks for an existing row inside it before
 * inserting.
 */
#include "core/designs/PrinterSeries.h"

namespace designs {

const QList<PrinterSeries> &standardSeries()
{
    static const QList<PrinterSeries> series = {
        {QStringLiteral("Centre feed"),
         QStringLiteral("Printers that take the cheque leaf in the middle of the paper tray.")},
        {QStringLiteral("Left edge feed"),
         QStringLiteral("Printers that take the cheque leaf against the left edge of the paper tray.")},
        {QStringLiteral("Right edge feed"),
         QStringLiteral("Printers that take the cheque leaf against the right edge of the paper tray.")},
    };
    return series;
}

void addStandardSeries(db::Connection &con)
{
    db::Statement st = con.prepare(QStringLiteral("INSERT INTO tblPrinter (series, descr) VALUES (?, ?)"));
    for (const PrinterSeries &s : standardSeries()) {
        // One prepared statement serves all the rows, so it is reset before new values are bound.
        st.reset();
        st.bindAll(s.series, s.descr);
        st.exec();
    }
}

bool fillEmptySeries(db::Connection &con)
{
    db::Transaction tx(con);
    // One row of any series stops the fill; the transaction then ends uncommitted, having written
    // nothing.
    if (con.scalar(QStringLiteral("SELECT 1 FROM tblPrinter LIMIT 1")).isValid())
        return false;
    addStandardSeries(con);
    tx.commit();
    return true;
}

} // namespace designs
