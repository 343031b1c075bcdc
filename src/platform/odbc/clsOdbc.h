#pragma once
// Creates, changes or removes ODBC data sources: user or system data
// sources (request codes 1-6) and file data sources. Driver numbers: 1 = the
// SQLite3 driver (the driver of our database files), 2 = "SQL Server";
// 0 = the name set in ODBC_DRIVER_NAME.
#include <QString>

class clsOdbc {
public:
    void setODBC_DRIVER_NAME(const QString &name) { m_driverName = name; }
    void setODBC_ATTRIBUTES(const QString &attributes) { m_attributes = attributes; }

    // `attributes`: pairs "key=value", each ended by a NUL character (a
    // further NUL may end the list), one of them "DSN=name"; empty text takes
    // ODBC_ATTRIBUTES. Returns empty text on success, else the message.
    QString ExecuteDSN(int request, int driver, const QString &attributes);
    // Writes DRIVER and then the "key=value" pairs of the "|"-separated list,
    // in list order, into the section "ODBC" of the file data source
    // `fileName`. Parts without "=" are skipped. Returns empty text.
    QString ExecuteFileDSN(const QString &fileName, int driver, const QString &pairs);

    // The name of a driver number; empty text for an unknown number.
    static QString driverName(int driver);

private:
    QString m_driverName;
    QString m_attributes;
};
