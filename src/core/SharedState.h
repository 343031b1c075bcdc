#pragma once
// Process-wide values that every form reads: who is logged in, language and
// theme, date formats, folders and connections, the settings of the account
// on the cheque screen, the title strip's options and the print modes.
// Nothing here is kept between runs.
#include "platform/db/Connection.h"

#include <QString>

// Login and user interface
inline qint64 gCompAutokey = 0;
inline qint64 gUserAutokey = 0;
inline QString gUserType;
inline int gLangIndex = 0;
inline QString gLangName;
inline QString gTheme;

// Dates and folders
inline QString gDateFormat;
inline const QString gFixedDateFormat = QStringLiteral("dd-MM-yyyy");
inline QString gDataFolder; // folder of the main database file, ending in '/'
inline QString gDbFolder;   // the same folder, second copy

// Connections
inline db::Connection gCon;    // the main database
inline db::Connection gImgCon; // the image database
// The design library lives in the main database, so that backups carry it and
// applying a design writes both of its tables on one connection.
inline db::Connection &gLibCon = gCon;

// Settings of the account loaded on the cheque screen
inline QString gSymbol;
inline QString gFractionName;
inline QString gFractionBase;
inline QString gLng;
inline QString gLngCopy;
inline QString gAr1;
inline QString gAr2;
inline bool gAmtRight = false;
inline int gCaps = 0;
inline QString gBalance;
inline int gLine2 = 0;
inline bool gShowImg = false;

// Fraction base ("100" or "1000") of the register rows or the voucher in
// hand: amounts there are written with three decimals for "1000", else two.
inline QString gRepFractionBase = QStringLiteral("100");

// Title strip above the cheque screen
inline QString gAmtLang;
inline int gPayeeRight = 0;
inline int gPrintCopies = 0;

// Print modes: whoever sets one clears it once its job ends.
inline int gPrintCount = 0;
inline bool gBatchMode = false;
inline bool gAddToReport = false;
inline bool gReprint = false;
inline QString gReprintBank;
inline bool gChequePV = false;
inline bool gSecCheque = false;
inline int gPrintFamily = 0;

// Design mode and values handed back by dialogs
inline bool gDesignMode = false;
inline qint64 gSelAccAutokey = 0;
inline QString gFontSize;
inline int gListRow = 0;
