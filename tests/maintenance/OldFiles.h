#pragma once
// The older-version database files for the tests, written once per run by
// tests/fixtures/olddb/make_mdb.py into a temporary folder:
//   long.mdb       password "Old#Pass1"; details 41 columns, Settings 12
//   short.mdb      no password; details 36 columns, Settings 7
//   nodetails.mdb  password "x"; det and company only
//   manydet.mdb    no password; det holds 2,000 cheques of design HSBC
//   detlast.mdb    no password; det (2,700 cheques of HSBC) is the last table:
//                  its last data page ends the file (303,104 bytes, 74 pages)
//   lived.mdb      no password; as clerks leave a file: deleted and moved
//                  rows, deleted and added columns, a deleted catalog entry
//   moved.mdb      no password; as lived.mdb, det's 30 cheques every third
//                  one moved, besides deleted and moved-then-deleted ones
//   printing.mdb   no password; libmdb prints while it lists its tables
//   chains.mdb     no password; as lived.mdb, det's cheques moved again:
//                  read through chains of pointers (make_mdb.py chains_det)
//   objects.mdb    no password; as lived.mdb, its catalog listing a query,
//                  a form named det and a linked table, company's entry moved
//   numbers.mdb    no password; det's amounts doubles, cheque numbers longs
//   bounds.mdb     no password; det's key, amount and number currency, one
//                  cheque per design at the edges of what a copy takes
//                  (make_mdb.py bounds_tables)
//   memos.mdb      no password; det's payee and reference memos, cheque 1's
//                  reference longReference() and cheque 2's payee
//                  longPayee() on chained long-value pages; company's payee
//                  names memos, the second longPayee() (make_mdb.py
//                  memos_tables)
//   shapes.mdb     no password; tables keeping deleted columns' slots first,
//                  between others and last, with rows written before a column
//                  was added (make_mdb.py shapes_tables)
//   memokinds.mdb  no password; det's references memos kept each way a file
//                  keeps one (in the row, onePageMemo() on one long-value
//                  row, chainedMemo() and bigMemo() on chained ones), its
//                  column's long-value pages listed in a map of their own;
//                  payees outside the Basic Multilingual Plane (smilePayee,
//                  cafePayee compressed), in det and company; "notes" with a
//                  memo of its own; "added", whose rows 2 and 4 were written
//                  before its number column "extra" was added (make_mdb.py
//                  memo_kinds_tables)
#include "Patience.h"

#include <QString>
#include <source_location>
#include <utility>

namespace oldfiles {

// The generated file of that name (the test fails when python3 cannot write it).
// The files are written the first time a run asks for one, within a patience
// of their own: a test class whose functions wait besides asks for one in its
// initTestCase.
QString path(const QString &name);
// A file like lived.mdb whose det holds `cheques` live cheques besides its
// deleted and moved ones, written once a run, beside the files of path();
// empty when python3 cannot write it. Not to be changed: tests copy it.
QString lived(int cheques, const testsupport::Patience &patience);
// Writes at `path` a file like lived.mdb whose det holds `cheques` live
// cheques besides its deleted and moved ones; gives the generator's own count
// of the live cheques of design HSBC and the sum of their amounts in cents
// (-1 when it fails).
std::pair<qint64, qint64> writeLived(const QString &path, int cheques, const testsupport::Patience &patience);
// Runs a program and gives its standard output (empty when it fails or
// outlasts the patience).
QByteArray runTool(const QString &program, const QStringList &args, const testsupport::Patience &patience);

// Fails the running test, by its name, with what a read of an older file
// threw: the reader's message and its details. For the catch (...) of a test
// that expects its files to be read, so that a reader's fault fails that test
// and the test program goes on (thrown on, the error would end it). Anything
// that is not the reader's error is thrown on.
void failedRead(std::source_location where = std::source_location::current());

// The long memos of memos.mdb: a reference of 21,008 characters
// ("0,1,2,..." cut there) and a payee of 9,008 characters of two bytes each
// in UTF-8 (U+0410 + 7k mod 32).
QString longReference();
QString longPayee();

// The memos and payees of memokinds.mdb: references of 600 characters
// ("p0,p1,..." cut there), 2,166 ("c0,c1,...": a whole page of 2,038 and a
// piece of 128) and 100,000 characters (200,000 bytes in the file:
// "0;1;2;..."); payees with a character outside the Basic Multilingual Plane.
QString onePageMemo();
QString chainedMemo();
QString bigMemo();
inline const QString smilePayee = QStringLiteral("Smile \U0001F60A Traders");
inline const QString cafePayee = QStringLiteral("Caf\u00e9 \U0001F60A Bistro");

inline const QString longPassword = QStringLiteral("Old#Pass1");

} // namespace oldfiles
