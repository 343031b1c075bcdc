/*
 * Moves an account's cheque settings between the database, the settings store and the state of a
 * dialog. load() merges the account's tblBankSettings row, its picture flag and the stored values
 * into one DialogState. save() goes the other way: planSave() decides what to write without
 * touching anything, then the file copies are staged, the rows updated in one transaction, the
 * copies put in place and the store values written last. Account 0 is the template: it has no row,
 * so only store values are read and saved for it. storeAtOnce() and the tblimg functions stand
 * outside that path and write as soon as they are called.
 */
#include "core/settingsdlg/AccountSettings.h"

#include "core/Schema.h"
#include "core/SharedState.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <memory>

namespace settingsdlg {

namespace {

// The flag words of the logo and picture columns. They are compared with regard to case, so their
// spelling must match what existing rows hold.
const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");

// The key under which the "line2" and "height" sections keep one value per account. load() and
// planSave() must build it alike; the template uses "0".
QString accountKeyText(qint64 account) { return QString::number(account); }

// A value that a drop-down list holds, or the empty text (the box shows no item).
QString fromList(const QString &value, const QStringList &list)
{
    // The comparison regards case: a stored "olive" is not "Olive" and gives the empty text.
    return list.contains(value) ? value : QString();
}

// Only a readable 1 counts as ticked. Any other number, or a value for which readInt() leaves ok
// false, gives an unticked box.
bool ticked(const QString &section, const QString &key)
{
    bool ok = false;
    const int n = settings::readInt(section, key, &ok);
    return ok && n == 1;
}

// Finds the column by name, so a table that lacks it yields the empty text instead of an error.
// readRow() relies on this together with its SELECT *.
QString text(const db::Statement &st, const char *column)
{
    const int i = st.columnIndex(QLatin1String(column));
    return i < 0 ? QString() : st.text(i);
}

// For messages only; the file functions work on the path as it was given.
QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

// What the file system said about a file.
QString fileDetail(const QString &path, const QString &reason) { return shown(path) + QStringLiteral(": ") + reason; }

// A file's whole content, or the file system's reason it cannot be read.
std::optional<QString> readWhole(const QString &path, QByteArray *bytes)
{
    QFile f(path);
    // Opened without the Text flag, so line ends are not translated and the copy is byte for byte
    // the same.
    if (!f.open(QIODevice::ReadOnly))
        return fileDetail(path, f.errorString());
    *bytes = f.readAll();
    // readAll() has no failure result of its own. Without this check a read that broke off halfway
    // would pass for the whole file and be copied as such.
    if (f.error() != QFileDevice::NoError)
        return fileDetail(path, f.errorString());
    return std::nullopt;
}

// A copy written beside its target and put in place by commit(); the file
// system's reason when it cannot be.
std::optional<QString> stageCopy(const QByteArray &bytes, const QString &target,
                                 std::unique_ptr<QSaveFile> *staged)
{
    // mkpath() makes missing parent folders too and succeeds when the folder is already there.
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return fileDetail(folder, QStringLiteral("The folder cannot be made."));
    // QSaveFile writes to a temporary file and drops it when destroyed without commit(). Returning
    // early here, or later in save(), therefore leaves the older target as it was.
    auto f = std::make_unique<QSaveFile>(target);
    // A write that takes fewer bytes than given counts as a failure, as does -1.
    if (!f->open(QIODevice::WriteOnly) || f->write(bytes) != bytes.size())
        return fileDetail(target, f->errorString());
    *staged = std::move(f);
    return std::nullopt;
}

Failure notRead(const QString &what, const QString &path, const QString &detail)
{
    // Both texts go into one arg() call, so a path that itself contains "%1" or "%2" is not filled
    // in a second time.
    return {QStringLiteral("The %1 %2 could not be read.").arg(what, shown(path)), detail};
}

// `target`: the file the copy was to become.
Failure notCopied(const QString &what, const QString &target, const QString &detail)
{
    return {QStringLiteral("The %1 could not be copied into the data folder as %2.").arg(what, shown(target)), detail};
}

// save() names a copy in two places, when it is staged and when it is committed; sharing the words
// keeps both messages alike.
const QString logoWords = QStringLiteral("logo");
const QString pictureWords = QStringLiteral("cheque picture");

} // namespace

// ---- Lists -----------------------------------------------------------------

QStringList fontStyles()
{
    // previewStyle() compares these exact words, and load() shows no item for a stored style that
    // is not among them.
    return {QStringLiteral("Normal"), QStringLiteral("Bold"), QStringLiteral("Italic"),
            QStringLiteral("BoldItalic")};
}

QStringList themes()
{
    // Changing a name here makes load() show no theme for users who have the old name stored.
    return {QStringLiteral("Olive"), QStringLiteral("Blue"), QStringLiteral("Dark"), QStringLiteral("System"),
            QStringLiteral("Classic"), QStringLiteral("Brown"), QStringLiteral("Sky")};
}

QStringList toolBarLayouts() { return {QStringLiteral("Vertical"), QStringLiteral("Horizontal")}; }
QStringList amountAlignments() { return {QStringLiteral("Left"), QStringLiteral("Right")}; }
// load() accepts only these two texts as a fraction base.
QStringList fractionBases() { return {QStringLiteral("100"), QStringLiteral("1000")}; }

QStringList fractionNames()
{
    // A suggestion list only: load() takes decName as stored, so a name that is not listed here
    // survives loading and saving.
    return {QStringLiteral("Fils"), QStringLiteral("Cents"), QStringLiteral("Paisa"),
            QStringLiteral("هللة")};
}

// The blanks belong to the names.
QStringList arabicCurrencyNames()
{
    return {QStringLiteral(" ريال"), QStringLiteral("درهم "), QStringLiteral(" دينار ")};
}

QStringList arabicFractionNames()
{
    return {QStringLiteral(" هللة"), QStringLiteral(" فلس"), QStringLiteral("درهم ")};
}

QStringList orientations()
{
    // feedHint() compares two of these by exact text; "Portrait" and "Ex-Landscape Center" both
    // get the hint for other printers.
    return {QStringLiteral("Portrait"), QStringLiteral("Landscape Center"),
            QStringLiteral("Ex-Landscape Center"), QStringLiteral("Landscape")};
}

QStringList reminderDays()
{
    QStringList days;
    // Gives "1" to "9" as text, because load() compares the stored text with them: "0", "10" or
    // "07" shows no item.
    for (int d = 1; d <= 9; ++d)
        days << QString::number(d);
    return days;
}

QStringList printerList(const QStringList &installed)
{
    // The result is never empty: with no printer installed, the one entry is the notice that says
    // so.
    return installed.isEmpty() ? QStringList{noPrinterInstalled} : installed;
}

// Turns raw family names into a sorted list without repeats. "Courier [A]" and "Courier [B]" both
// lose their suffix, become "Courier" and leave one entry.
QStringList fontList(QStringList families)
{
    // A family that several foundries supply comes as "Family [Foundry]".
    static const QRegularExpression foundry(QStringLiteral(R"(\s*\[[^\]]*\]$)"));
    for (QString &family : families)
        family.remove(foundry);
    std::stable_sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case are ordered by exact comparison. Otherwise "Arial",
        // "ARIAL", "Arial" would count as equal and keep that order, and std::unique, which drops
        // neighbours only, would leave "Arial" twice.
        return c != 0 ? c < 0 : a < b;
    });
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

// ---- Previews --------------------------------------------------------------

PreviewStyle previewStyle(const QString &style)
{
    if (style == QLatin1String("Bold"))
        return {true, false};
    if (style == QLatin1String("Normal"))
        return {false, false};
    if (style == QLatin1String("Italic"))
        return {false, true};
    // "BoldItalic" ends here, and so does any text that is no listed style, the empty one
    // included.
    return {true, true};
}

AlignPreview alignPreview(const QString &align)
{
    if (align == QLatin1String("Left"))
        return {QStringLiteral("123.00"), false};
    // Every text but "Left" gets the right-hand sample, also the empty text that load() gives for
    // an unknown alignment.
    return {QStringLiteral("    123  00"), true};
}

FeedHint feedHint(const QString &orientation)
{
    if (orientation == QLatin1String("Landscape"))
        return FeedHint::Landscape;
    if (orientation == QLatin1String("Landscape Center"))
        return FeedHint::LandscapeCenter;
    // The comparisons take the whole text, so "Ex-Landscape Center" does not match "Landscape
    // Center" and comes here.
    return FeedHint::Other;
}

QString hintText(FeedHint hint)
{
    QStringList lines;
    switch (hint) {
    case FeedHint::Landscape:
        lines = {QStringLiteral("HP Deskjet Printers, Canon Inkjet Printer"),
                 QStringLiteral("HP 1663, 1660, 1000, 1050, 2050, "),
                 QStringLiteral("3050, 1460, F335,  F375, F4480,"), QStringLiteral("D2430")};
        break;
    case FeedHint::LandscapeCenter:
        lines = {QStringLiteral("All Laser Printers(HP -1005, 1000, "), QStringLiteral("1006, "),
                 QStringLiteral("1010,1102,1012, 1606,2025, 3052, "),
                 QStringLiteral("2420, 3600, 4250, M1213, M2727 )")};
        break;
    case FeedHint::Other:
        lines = {QStringLiteral("Canon Inkjet Printers")};
        break;
    }
    // The text ends with a line break of its own: the single line for other printers becomes that
    // line plus one "\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// ---- Guards ----------------------------------------------------------------

bool readsAsNumber(const QString &text)
{
    // Allows blanks around the number, a "$" and a sign before it, commas after the first digit,
    // and an exponent. "1,234.50", "$ 12", ".5" and "1e3" pass; "", "$", "." and "12 mm" do not,
    // since at least one digit is needed and nothing else may follow.
    static const QRegularExpression number(QStringLiteral(
        R"(^\s*\$?\s*[+-]?\s*\$?\s*(\d[\d,]*(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

// A text that passes is returned as typed, not reformatted; "abc" or an empty box gives the
// default height.
QString guardHeight(const QString &text) { return readsAsNumber(text) ? text : defaultLineHeight; }
// Refuses a number as a currency symbol: "100" becomes empty, while "$" stays because it has no
// digit.
QString guardSymbol(const QString &text) { return readsAsNumber(text) ? QString() : text; }

// ---- The account's row -----------------------------------------------------

std::optional<SettingsRow> readRow(db::Connection &con, qint64 account)
{
    // The template has no settings row, so the database is not asked.
    if (account == 0)
        return std::nullopt;
    // An account may have several rows; the one with the lowest BSAutokey counts. save() picks its
    // row by the same rule, and the two must stay in step, or edits would go to a row that is
    // never read.
    auto st = con.query(QStringLiteral("SELECT * FROM tblBankSettings WHERE AccAutokey = ? "
                                       "ORDER BY BSAutokey LIMIT 1"),
                        account);
    if (!st.next())
        return std::nullopt;
    SettingsRow r;
    r.fontName = text(st, "fontName");
    r.fontStyle = text(st, "fontStyle");
    r.printer = text(st, "printer");
    r.decName = text(st, "decName");
    r.logo = text(st, "logo");
    r.amtAlign = text(st, "amtAlign");
    r.lng = text(st, "lng");
    r.ar = text(st, "ar");
    r.arr = text(st, "arr");
    r.symbol = text(st, "symbol");
    r.curname = text(st, "curname");
    r.block = text(st, "block");
    r.ar1 = text(st, "ar1");
    r.ar2 = text(st, "ar2");
    r.orient = text(st, "orient");
    return r;
}

// ---- Loading ---------------------------------------------------------------

DialogState load(db::Connection &con, qint64 account)
{
    DialogState s;
    s.account = account;
    // Kept apart from the state until the end, because the row's symbol takes precedence over the
    // shared one from the store.
    QString ownSymbol;
    if (const auto row = readRow(con, account)) {
        s.hasRow = true;
        s.fontName = row->fontName;
        s.fontStyle = fromList(row->fontStyle, fontStyles());
        s.decName = row->decName;
        s.logo = row->logo;
        s.amtAlign = fromList(row->amtAlign, amountAlignments());
        // Only "A" turns this off; an empty or unknown value counts as international and is
        // written back as "E" by planSave().
        s.international = row->lng != QLatin1String("A");
        // A value outside the list leaves the base that a new DialogState starts with.
        if (fractionBases().contains(row->ar))
            s.fractionBase = row->ar;
        s.arr = row->arr;
        s.curname = row->curname;
        ownSymbol = row->symbol;
        // The column is text: "1" and " 1 " are true, while "0", an empty value and a word such as
        // "Yes" are false, since toInt() gives 0 for what is no number.
        s.block = row->block.trimmed().toInt() != 0;
        s.ar1 = row->ar1;
        s.ar2 = row->ar2;
    }
    // The value as loaded stays beside the editable one, so that planSave() can tell a box left
    // alone from a changed one. The same holds for loadedPicture below.
    s.loadedLogo = s.logo;

    const QString key = accountKeyText(account);
    // The second line and the height belong to one account but live in the settings store, so they
    // are read for the template and for accounts without a row as well.
    s.line2 = ticked(QStringLiteral("line2"), key);
    s.height = settings::read(QStringLiteral("height"), key);

    if (account != 0)
        s.picture = getImage(con, account);
    s.loadedPicture = s.picture;

    // An account without a symbol of its own shows the shared one.
    s.symbol = ownSymbol.isEmpty() ? settings::read(QStringLiteral("Settings"), QStringLiteral("blockSymbol"))
                                   : ownSymbol;

    // The printers and the orientation are stored once for all accounts; their keys carry no
    // account number.
    s.printer = settings::read(QStringLiteral("Settings"), QStringLiteral("Printer"));
    s.printer1 = settings::read(QStringLiteral("Settings"), QStringLiteral("Printer1"));
    s.orientation = settings::read(QStringLiteral("Settings"), QStringLiteral("Orintation"));
    s.bar = fromList(settings::read(QStringLiteral("Settings"), QStringLiteral("Bar")), toolBarLayouts());
    s.caps = ticked(QStringLiteral("Settings"), QStringLiteral("caps"));
    // Here any number but 0 counts as set, not just 1 as in ticked().
    s.ask = settings::readInt(QStringLiteral("vellumo"), QStringLiteral("sec"), QStringLiteral("ask")) != 0;

    s.ref = ticked(QStringLiteral("Settings"), QStringLiteral("ref"));
    s.google = ticked(QStringLiteral("settings"), QStringLiteral("google"));
    s.days = ticked(QStringLiteral("settings"), QStringLiteral("days"));
    s.noDays = fromList(settings::read(QStringLiteral("settings"), QStringLiteral("noDays")), reminderDays());
    s.balance = ticked(QStringLiteral("Settings"), QStringLiteral("balance"));
    s.theme = fromList(settings::read(QStringLiteral("Settings"), QStringLiteral("theme")), themes());
    s.showImage = settings::ReadRegistryValue(settings::appName(), QStringLiteral("Show"), QStringLiteral("img"),
                                              QVariant())
                      .trimmed()
                  == QLatin1String("1");
    return s;
}

// Returns the text of the picture column, not image data: a flag word or another stored text, and
// the empty text when the account has no row. The bytes come from storedPicture().
QString getImage(db::Connection &con, qint64 account)
{
    auto st = con.query(QStringLiteral("SELECT picture FROM tblBankDetails WHERE AccAutokey = ? "
                                       "ORDER BY bdautokey LIMIT 1"),
                        account);
    return st.next() ? st.text(0) : QString();
}

// ---- Save ------------------------------------------------------------------

QString logoFile(const QString &dataFolder, qint64 account)
{
    // Account 12 gives Files/Logo/12.jpg under the data folder. The bytes are copied unchanged, so
    // the ending is .jpg whatever the picked file was called.
    return QDir(dataFolder).filePath(QStringLiteral("Files/Logo/%1.jpg").arg(account));
}

QString chequeCopyFile(const QString &dataFolder, qint64 account)
{
    return QDir(dataFolder).filePath(QStringLiteral("Files/Cheque/%1.jpg").arg(account));
}

// Works from the state alone and changes nothing, so save() has every decision at hand before its
// first write.
SavePlan planSave(const DialogState &s)
{
    SavePlan plan;
    // Guarded once, because the same text goes to both the account's row and the shared store
    // value.
    const QString symbol = guardSymbol(s.symbol);

    // Without a row there is nothing to update: the plan then holds store values only, and picked
    // files are not copied.
    if (s.account != 0 && s.hasRow) {
        SettingsRow row;
        row.fontName = s.fontName;
        row.fontStyle = s.fontStyle;
        row.printer = s.printer;
        row.decName = s.decName;
        row.amtAlign = s.amtAlign;
        row.ar1 = s.ar1;
        row.ar2 = s.ar2;
        // The logo: a file picked here is recorded and copied; a loaded "Yes"
        // that was left alone stays; anything else (cleared, "No", "None") is "No".
        if (!s.pickedLogo.isEmpty() && s.logo == s.pickedLogo) {
            // A pick counts only while the box still shows it. After picking a file and then
            // clearing the box, s.logo no longer equals s.pickedLogo, and the last branch writes
            // "No".
            row.logo = yes;
            plan.logoPicked = true;
            plan.logoSource = s.pickedLogo;
        } else if (s.logo == s.loadedLogo && s.loadedLogo == yes) {
            row.logo = yes;
        } else {
            row.logo = no;
        }
        row.lng = s.international ? QStringLiteral("E") : QStringLiteral("A");
        row.ar = s.fractionBase;
        row.arr = s.arr;
        row.symbol = symbol;
        row.curname = s.curname;
        row.block = s.block ? QStringLiteral("1") : QStringLiteral("0");
        plan.row = row;

        // The picture flag: only a file picked here is copied; a stored value
        // left alone keeps its meaning ("Yes" for any picture it named).
        const bool untouched = s.picture == s.loadedPicture;
        // The order of the cases matters, the pick being tested first. Left alone, "Yes" needs no
        // update, a stored file name becomes "Yes" without a copy, and "", "No" and "None" become
        // "No". A changed box that does not show the pick is also "No".
        if (!s.pickedPicture.isEmpty() && s.picture == s.pickedPicture) {
            plan.picture = PictureFlag::Yes;
            plan.pictureSource = s.pickedPicture;
        } else if (untouched && s.loadedPicture == yes) {
            plan.picture = PictureFlag::Unchanged;
        } else if (untouched && !s.loadedPicture.isEmpty() && s.loadedPicture != no
                   && s.loadedPicture != QLatin1String("None")) {
            plan.picture = PictureFlag::Yes;
        } else {
            plan.picture = PictureFlag::No;
        }
    }

    const QString key = accountKeyText(s.account);
    // Made for every account, the template included. The options of storeAtOnce() are not in this
    // list, as they were written when they were changed.
    plan.store = {
        {QStringLiteral("sec"), QStringLiteral("ask"), boxValue(s.ask)},
        {QStringLiteral("Settings"), QStringLiteral("Printer"), s.printer},
        {QStringLiteral("Settings"), QStringLiteral("Printer1"), s.printer1},
        {QStringLiteral("Settings"), QStringLiteral("Orintation"), s.orientation},
        {QStringLiteral("Settings"), QStringLiteral("blockSymbol"), symbol},
        {QStringLiteral("Settings"), QStringLiteral("bar"), s.bar},
        {QStringLiteral("line2"), key, boxValue(s.line2)},
        {QStringLiteral("height"), key, guardHeight(s.height)},
        {QStringLiteral("Settings"), QStringLiteral("caps"), boxValue(s.caps)},
    };
    return plan;
}

// Sets the flag in tblBankDetails, which is separate from the logo column of tblBankSettings;
// save() writes both in one transaction. Every row of the account is changed.
void addLogo(db::Connection &con, qint64 account)
{
    con.exec(QStringLiteral("UPDATE tblBankDetails SET logo = ? WHERE AccAutokey = ?"), yes, account);
}

namespace {
// Changes all rows of the account, so the first one, which getImage() reads, agrees with the
// others.
void setPictureFlag(db::Connection &con, qint64 account, const QString &flag)
{
    con.exec(QStringLiteral("UPDATE tblBankDetails SET picture = ? WHERE AccAutokey = ?"), flag, account);
}
} // namespace

void addImage(db::Connection &con, qint64 account) { setPictureFlag(con, account, yes); }
void remImage(db::Connection &con, qint64 account) { setPictureFlag(con, account, no); }

namespace {
// An account's settings (its row, files and stored values, which a later
// account of the same key would take) are kept only for an account the
// database holds; "Default" (0) is the template.
std::optional<Failure> missingAccount(db::Connection &con, qint64 account)
{
    if (account == 0)
        return std::nullopt;
    // A database error is turned into a Failure here, so callers handle one kind of result and
    // need no catch of their own for this check.
    try {
        if (schema::accountExists(con, account))
            return std::nullopt;
        return Failure{schema::missingAccountText, {}};
    } catch (const db::DbError &e) {
        return Failure{QStringLiteral("The settings could not be saved in the database %1.").arg(shown(con.path())),
                       e.message()};
    }
}
} // namespace

// Returns nothing on success, otherwise the message for the user. The order of the steps is the
// point: whatever can fail while reading or staging comes before the database is changed.
std::optional<Failure> save(const DialogState &state, db::Connection &con, const QString &dataFolder)
{
    if (auto missing = missingAccount(con, state.account))
        return missing;
    const SavePlan plan = planSave(state);

    // The copies are written first, beside their targets; they replace the
    // older files only once the database has taken the rows.
    std::unique_ptr<QSaveFile> logoCopy, chequeCopy;
    if (plan.logoPicked || !plan.pictureSource.isEmpty()) {
        // The data folder is needed only when a file is to be copied; settings without a new
        // picture or logo can be saved without it.
        if (dataFolder.isEmpty())
            return Failure{QStringLiteral("The data folder is not known, so the settings were not saved."), {}};
        // Shared by both copies: each readWhole() replaces the content, and stageCopy() has
        // written the logo out before the picture is read.
        QByteArray bytes;
        if (plan.logoPicked) {
            if (auto err = readWhole(plan.logoSource, &bytes))
                return notRead(QStringLiteral("logo file"), plan.logoSource, *err);
            const QString target = logoFile(dataFolder, state.account);
            if (auto err = stageCopy(bytes, target, &logoCopy))
                return notCopied(logoWords, target, *err);
        }
        if (!plan.pictureSource.isEmpty()) {
            if (auto err = readWhole(plan.pictureSource, &bytes))
                return notRead(QStringLiteral("cheque picture"), plan.pictureSource, *err);
            const QString target = chequeCopyFile(dataFolder, state.account);
            // When this fails, a logo copy that is already staged is dropped with its pointer, so
            // neither target changes.
            if (auto err = stageCopy(bytes, target, &chequeCopy))
                return notCopied(pictureWords, target, *err);
        }
    }

    if (plan.row) {
        const SettingsRow &r = *plan.row;
        try {
            // The settings row and the two flags in tblBankDetails are committed together, so they
            // cannot disagree after an error between the updates.
            db::Transaction tx(con);
            // The subselect limits the update to the row that readRow() loaded, even when the
            // account has more.
            con.exec(QStringLiteral(
                         "UPDATE tblBankSettings SET fontName = ?, fontStyle = ?, printer = ?, decName = ?, "
                         "amtAlign = ?, ar1 = ?, ar2 = ?, logo = ?, lng = ?, ar = ?, arr = ?, symbol = ?, "
                         "curname = ?, block = ? WHERE BSAutokey = (SELECT min(BSAutokey) FROM "
                         "tblBankSettings WHERE AccAutokey = ?)"),
                     r.fontName, r.fontStyle, r.printer, r.decName, r.amtAlign, r.ar1, r.ar2, r.logo, r.lng,
                     r.ar, r.arr, r.symbol, r.curname, r.block, state.account);
            if (plan.logoPicked)
                addLogo(con, state.account);
            // PictureFlag::Unchanged matches neither test and leaves the column as it is.
            if (plan.picture == PictureFlag::Yes)
                addImage(con, state.account);
            else if (plan.picture == PictureFlag::No)
                remImage(con, state.account);
            tx.commit();
        } catch (const db::DbError &e) {
            return Failure{QStringLiteral("The settings could not be saved in the database %1.").arg(shown(con.path())),
                           e.message()};
        }
    }

    // A null pointer means that no such file was picked. By now the rows are committed; a failure
    // here returns before any store value is written.
    for (auto [copy, what] : {std::pair{logoCopy.get(), logoWords}, std::pair{chequeCopy.get(), pictureWords}})
        if (copy && !copy->commit())
            return notCopied(what, copy->fileName(), fileDetail(copy->fileName(), copy->errorString()));

    // Comes last, so that every failure above leaves the settings store as it was.
    for (const StoreValue &v : plan.store)
        settings::save(v.section, v.key, v.value);
    return std::nullopt;
}

// Writes one option when it is called, without save(), so leaving the dialog unsaved does not take
// it back.
void storeAtOnce(AtOnce option, const QString &value)
{
    switch (option) {
    case AtOnce::Ref:
        settings::save(QStringLiteral("Settings"), QStringLiteral("ref"), value);
        break;
    case AtOnce::Google:
        settings::save(QStringLiteral("settings"), QStringLiteral("google"), value);
        break;
    case AtOnce::Days:
        settings::save(QStringLiteral("settings"), QStringLiteral("days"), value);
        break;
    case AtOnce::NoDays:
        settings::save(QStringLiteral("settings"), QStringLiteral("nodays"), value);
        break;
    case AtOnce::Balance:
        settings::save(QStringLiteral("Settings"), QStringLiteral("balance"), value);
        break;
    case AtOnce::Theme:
        settings::save(QStringLiteral("Settings"), QStringLiteral("theme"), value);
        // The running program's copy changes together with the stored one, so the theme need not
        // be read again.
        gTheme = value;
        break;
    case AtOnce::ShowImage:
        settings::SaveRegValue(settings::appName(), QStringLiteral("Show"), QStringLiteral("img"), value);
        // Only the exact text "1" turns the picture on, the same value that load() tests for.
        gShowImg = value == QLatin1String("1");
        break;
    }
}

// ---- The cheque picture ----------------------------------------------------

std::optional<QByteArray> storedPicture(db::Connection &img, qint64 account)
{
    // The lowest imgAutokey counts when an account has several pictures; storePicture() overwrites
    // that same row.
    auto st = img.query(QStringLiteral("SELECT imgData FROM tblimg WHERE bankautokey = ? "
                                       "ORDER BY imgAutokey LIMIT 1"),
                        account);
    // No row means no picture. A row with an empty value gives empty bytes instead, so callers can
    // tell the two apart.
    if (!st.next())
        return std::nullopt;
    const QVariant v = st.value(0);
    // A value that is not stored as a blob is taken as text and handed back in UTF-8.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void storePicture(db::Connection &img, qint64 account, const QByteArray &bytes)
{
    // Covers the insert and the update, so a new row without its picture is never left behind when
    // the update fails.
    db::Transaction tx(img);
    const QVariant first = img.scalar(QStringLiteral("SELECT imgAutokey FROM tblimg WHERE bankautokey = ? "
                                                     "ORDER BY imgAutokey LIMIT 1"),
                                      account);
    // The account's first picture: the row is made with its account only, and the update below
    // fills it just as it would an older row.
    if (!first.isValid())
        img.exec(QStringLiteral("INSERT INTO tblimg (bankautokey) VALUES (?)"), account);
    // Uses the key that was found, or else the key of the row just inserted; it must be read
    // before anything else is inserted on this connection.
    const QVariant row = first.isValid() ? first : QVariant(img.lastInsertId());
    // An empty file is an empty value, not a missing one.
    if (bytes.isEmpty())
        img.exec(QStringLiteral("UPDATE tblimg SET imgData = X'' WHERE imgAutokey = ?"), row);
    else
        img.exec(QStringLiteral("UPDATE tblimg SET imgData = ? WHERE imgAutokey = ?"), bytes, row);
    tx.commit();
}

void deletePicture(db::Connection &img, qint64 account)
{
    // Removes all rows of the account. Deleting only the first would bring the next one up in
    // storedPicture().
    img.exec(QStringLiteral("DELETE FROM tblimg WHERE bankautokey = ?"), account);
}

std::optional<Failure> pickPicture(db::Connection &con, db::Connection &img, qint64 account, const QString &file)
{
    // Two connections are in play: the account is checked in con, while the picture goes into img.
    if (auto missing = missingAccount(con, account))
        return missing;
    QByteArray bytes;
    // The file is read in full before the store is touched, so an unreadable file leaves the
    // present picture alone. An empty file is accepted and stored as an empty picture.
    if (auto err = readWhole(file, &bytes))
        return notRead(QStringLiteral("picture file"), file, *err);
    try {
        storePicture(img, account, bytes);
    } catch (const db::DbError &e) {
        return Failure{QStringLiteral("The cheque picture could not be stored; the account keeps the picture "
                                      "it had."),
                       e.message()};
    }
    return std::nullopt;
}

} // namespace settingsdlg
