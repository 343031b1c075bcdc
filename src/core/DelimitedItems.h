#pragma once
#include <QByteArray>
#include <QStringList>

// The items of a delimited text (the form of database.dat): a comma or a
// line end ends an item, an item in double quotes may hold commas (the quotes
// are dropped), blanks around an unquoted item are dropped, and empty lines
// give no item.
QStringList readDelimitedItems(const QByteArray &text);
