/*
 * Gives access to a previous version's .mdb file and to the designs, settings, cheques and payees
 * in it. connectOldDatabase goes through the opener that was set, or else through openOldDatabase,
 * which checks the password against the file's header and returns a reader holding just the path.
 * The finders take such a reader, fetch a whole table and search it in memory. Cheques and payees
 * are read by position, so their columns are first checked for type, and a mismatch is reported as
 * a damaged file.
 */
#include "core/maintenance/OldDatabase.h"

#include "platform/db/Connection.h"
#include "platform/mdb/JetHeader.h"
#include "platform/mdb/MdbFrame.h"

#include <QFile>
#include <QFileInfo>

namespace maintenance {

namespace {

OldDbError::Kind kindOf(mdb::MdbError::Kind kind)
{
    switch (kind) {
    case mdb::MdbError::Kind::Damaged: return OldDbError::Kind::Damaged;
    case mdb::MdbError::Kind::Cancelled: return OldDbError::Kind::Cancelled;
    case mdb::MdbError::Kind::Failed: break;
    }
    return OldDbError::Kind::Failed;
}

// The older database in a .mdb file, read table by table through the helper.
class MdbOldDatabase : public OldDatabase {
public:
    explicit MdbOldDatabase(QString path) : m_path(std::move(path)) {}

    // Nothing is kept between calls: each one reads the file again, so a caller should hold on to
    // the table it got.
    OldTable table(const QString &name) override
    {
        QList<mdb::Table> read;
        try {
            read = mdb::readTables(m_path, {name}, {}, waiter());
        } catch (const mdb::MdbError &e) {
            throw OldDbError(e.message(), kindOf(e.kind()), e.detail());
        }
        // One name was asked for, and first() counts on one entry coming back; a missing or
        // refused table is told by its kind, not by an MdbError.
        mdb::Table &t = read.first();
        if (t.kind == mdb::TableMissing)
            throw OldDbError(QStringLiteral("The database has no table %1.").arg(name));
        if (t.kind == mdb::TableRefused)
            throw OldDbError(t.refusal);
        return OldTable{name, std::move(t.columns), std::move(t.rows), std::move(t.types)};
    }
    QString path() const override { return m_path; }

private:
    QString m_path;
};

// Starts empty, which makes connectOldDatabase open the real file. It is handed out by reference
// so that setOldDatabaseOpener can exchange it.
OldDatabaseOpener &opener()
{
    static OldDatabaseOpener o;
    return o;
}

bool sameName(const QVariant &value, const QString &name)
{
    return db::compareNoCase(oldText(value), name) == 0;
}

// What a position of an older table holds, as the older program wrote it.
enum class Holds { Text, Date, Number };

// Memo passes for text but not for a date or a number, and yes/no passes for none of the three.
bool mayHold(Holds what, quint8 type)
{
    if (type == mdb::ColText)
        return true; // the older program took text for anything
    switch (what) {
    case Holds::Text: return type == mdb::ColMemo;
    case Holds::Date: return type == mdb::ColDateTime;
    case Holds::Number:
        switch (type) {
        case mdb::ColByte:
        case mdb::ColInteger:
        case mdb::ColLong:
        case mdb::ColSingle:
        case mdb::ColDouble:
        case mdb::ColNumeric:
        case mdb::ColCurrency: return true;
        default: return false;
        }
    }
    return false;
}

QString typeName(quint8 type)
{
    switch (type) {
    case mdb::ColBoolean: return QStringLiteral("yes/no");
    case mdb::ColByte: return QStringLiteral("byte");
    case mdb::ColInteger: return QStringLiteral("integer");
    case mdb::ColLong: return QStringLiteral("long integer");
    case mdb::ColCurrency: return QStringLiteral("currency");
    case mdb::ColSingle: return QStringLiteral("single");
    case mdb::ColDouble: return QStringLiteral("double");
    case mdb::ColDateTime: return QStringLiteral("date/time");
    case mdb::ColBinary: return QStringLiteral("binary");
    case mdb::ColText: return QStringLiteral("text");
    case mdb::ColOle: return QStringLiteral("OLE object");
    case mdb::ColMemo: return QStringLiteral("memo");
    case mdb::ColNumeric: return QStringLiteral("decimal");
    default: return QStringLiteral("type %1").arg(type);
    }
}

// A position of an older table that a copy reads, and what it means there.
struct Place {
    // Counted from 0, also in the error texts.
    int position;
    Holds holds;
    const char *meaning;
};

// Throws the damaged file's error when a place of `t` holds no column, or
// one of a type the older program cannot have stored there.
void checkPlaces(const OldTable &t, std::initializer_list<Place> places)
{
    for (const Place &p : places) {
        const QString meaning = QString::fromLatin1(p.meaning);
        // Both lists are tested because types may be shorter than columns, and at() below needs an
        // index inside each. A table of seven columns passes place 6 and fails at place 8.
        if (p.position >= t.columnCount() || p.position >= t.types.size()) {
            throw OldDbError(mdb::damagedText, OldDbError::Kind::Damaged,
                             QStringLiteral("Table %1 has %2 columns: none in place %3 for the %4.")
                                 .arg(t.name)
                                 .arg(t.columnCount())
                                 .arg(p.position)
                                 .arg(meaning));
        }
        const quint8 type = t.types.at(p.position);
        if (!mayHold(p.holds, type)) {
            throw OldDbError(mdb::damagedText, OldDbError::Kind::Damaged,
                             QStringLiteral("Column %1 of table %2, in place %3 for the %4, is of type %5, which "
                                            "cannot hold it.")
                                 .arg(t.columns.at(p.position), t.name)
                                 .arg(p.position)
                                 .arg(meaning, typeName(type)));
        }
    }
}

// The first matching row wins. When none matches, values stays empty but columnCount is still set
// from the table.
OldRow findBy(OldDatabase &db, const QString &table, const QString &column, const QString &name)
{
    const OldTable t = db.table(table);
    OldRow found;
    found.columnCount = t.columnCount();
    // A table without the named column is searched by its first one. A row too short for the index
    // gives an empty value through value(), not a failure.
    const int c = std::max(0, t.column(column));
    for (const QVariantList &row : t.rows) {
        if (sameName(row.value(c), name)) {
            found.values = row;
            break;
        }
    }
    return found;
}

} // namespace

int OldTable::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::shared_ptr<OldDatabase> openOldDatabase(const QString &path, const QString &password)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw OldDbError(QStringLiteral("The database file does not exist: %1").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OldDbError(QStringLiteral("The database file cannot be opened: %1").arg(path));
    // Only the header is read to test the password. The password is not passed on: the reader
    // below gets the path alone.
    switch (jet::checkPassword(file.read(jet::headerSize), password)) {
    case jet::PasswordCheck::Match: break;
    case jet::PasswordCheck::Mismatch: throw OldDbError(QStringLiteral("The password is not valid."));
    case jet::PasswordCheck::NotJet4:
    case jet::PasswordCheck::TooShort:
        throw OldDbError(QStringLiteral("The file is not a database of the previous version: %1").arg(path));
    }
    return std::make_shared<MdbOldDatabase>(path);
}

// Returns the opener that was in place, so that a caller can put it back afterwards.
OldDatabaseOpener setOldDatabaseOpener(OldDatabaseOpener o) { return std::exchange(opener(), std::move(o)); }

std::shared_ptr<OldDatabase> connectOldDatabase(const QString &path, const QString &password)
{
    if (opener())
        return opener()(path, password);
    return openOldDatabase(path, password);
}

QStringList designNames(OldDatabase &db)
{
    const OldTable t = db.table(QStringLiteral("details"));
    const int c = std::max(0, t.column(QStringLiteral("name")));
    QStringList names;
    // Row order, blank names and duplicates are kept.
    for (const QVariantList &row : t.rows)
        names << oldText(row.value(c));
    return names;
}

OldRow findDesign(OldDatabase &db, const QString &name)
{
    return findBy(db, QStringLiteral("details"), QStringLiteral("name"), name);
}

OldRow findSettings(OldDatabase &db, const QString &name)
{
    return findBy(db, QStringLiteral("Settings"), QStringLiteral("settings"), name);
}

OldCheques chequesOf(OldDatabase &db, const QString &bank)
{
    const OldTable t = db.table(QStringLiteral("det"));
    // The bank column is found by name, with place 5 as the fallback; c may therefore differ from
    // 5 and is checked as a place of its own.
    const int c = t.column(QStringLiteral("bank")) >= 0 ? t.column(QStringLiteral("bank")) : 5;
    // Done before any row is looked at, so an unsuitable table fails even when it holds no cheque
    // of this bank.
    checkPlaces(t, {{0, Holds::Number, "key"},
                    {1, Holds::Text, "payee"},
                    {2, Holds::Date, "entry date"},
                    {3, Holds::Date, "cheque date"},
                    {4, Holds::Number, "amount"},
                    {5, Holds::Text, "bank"},
                    {6, Holds::Text, "reference"},
                    {8, Holds::Number, "cheque number"},
                    {c, Holds::Text, "bank"}});
    OldCheques found;
    found.table = t.name;
    found.columns = t.columns;
    for (qsizetype r = 0; r < t.rows.size(); ++r) {
        if (sameName(t.rows.at(r).value(c), bank)) {
            found.append(t.rows.at(r));
            // The row's number in the whole table, from 1, for the fault text: matches at indexes
            // 0 and 4 give 1 and 5.
            found.rowNumbers.append(r + 1);
        }
    }
    // The converted list is dropped; the call is here to throw for a cheque that cannot be
    // converted, before the caller gets the stored rows.
    convertCheques(found, 3);
    return found;
}

// All or nothing: the first cheque that fails to convert throws, and those already converted are
// lost.
QList<OldCheque> convertCheques(const OldCheques &cheques, int decimals)
{
    QList<OldCheque> out;
    out.reserve(cheques.size());
    OldValueFault fault;
    for (qsizetype i = 0; i < cheques.size(); ++i) {
        std::optional<OldCheque> c = chequeFromOld(cheques.at(i), decimals, fault);
        if (!c) {
            // The row number falls back to the place in the list when rowNumbers has none. The
            // texts go in by one arg call, so a %3 inside a stored value is not taken for a
            // placeholder.
            throw OldDbError(mdb::damagedText, OldDbError::Kind::Damaged,
                             QStringLiteral("Row %1 of table %2 holds %3 in column %4 (the %5), %6.")
                                 .arg(cheques.rowNumbers.value(i, i + 1))
                                 .arg(cheques.table, fault.held, cheques.columns.value(fault.position), fault.meaning,
                                      fault.refusal));
        }
        out.append(std::move(*c));
    }
    return out;
}

QStringList oldPayees(OldDatabase &db)
{
    const OldTable t = db.table(QStringLiteral("company"));
    // Only place 0 is read, so the types of further columns do not matter.
    checkPlaces(t, {{0, Holds::Text, "payee name"}});
    QStringList names;
    for (const QVariantList &row : t.rows)
        names << oldText(row.value(0));
    return names;
}

} // namespace maintenance
