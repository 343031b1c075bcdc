#include "platform/locale/NameOrder.h"

#include <unicode/ucol.h>
#include <unicode/uversion.h>

#include <QtGlobal>
#include <algorithm>
#include <limits>

namespace nameorder {

namespace {

// Changes when this program compares names another way than before (the
// collator's settings below), so that the version() changes with it.
constexpr char settings[] = "root, secondary strength, canonical equivalents equal";

// A collator is not to be shared by threads that compare at the same time:
// every thread opens its own, once, and closes it when it ends.
class Collator {
public:
    Collator()
    {
        UErrorCode status = U_ZERO_ERROR;
        // "root", not the default locale: one order under every locale.
        m_collator = ucol_open("root", &status);
        if (U_SUCCESS(status))
            ucol_setStrength(m_collator, UCOL_SECONDARY);
        // Texts that are the same but for their composition ("é" as one
        // character or as "e" and its accent) are the same name.
        if (U_SUCCESS(status))
            ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        // The collation's data is linked into the program: without it no
        // name could be compared, and nothing could be found or sorted.
        if (U_FAILURE(status))
            qFatal("The order of names cannot be set up: %s", u_errorName(status));
    }
    ~Collator() { ucol_close(m_collator); }
    Collator(const Collator &) = delete;
    Collator &operator=(const Collator &) = delete;

    const UCollator *get() const { return m_collator; }

private:
    UCollator *m_collator = nullptr;
};

const UCollator *collator()
{
    thread_local const Collator one;
    return one.get();
}

int32_t lengthOf(QStringView s)
{
    // A name is far shorter; a longer text compares by its beginning.
    return int32_t(std::min<qsizetype>(s.size(), std::numeric_limits<int32_t>::max()));
}

} // namespace

int compare(QStringView a, QStringView b)
{
    return int(ucol_strcoll(collator(), a.utf16(), lengthOf(a), b.utf16(), lengthOf(b)));
}

size_t appendKey(QStringView name, std::string &keys)
{
    const size_t at = keys.size();
    // Most keys take fewer bytes than this; a longer one is made again.
    const int32_t room = 3 * std::min<int32_t>(lengthOf(name), 1 << 24) + 16;
    keys.resize(at + size_t(room));
    int32_t length = ucol_getSortKey(collator(), name.utf16(), lengthOf(name),
                                     reinterpret_cast<uint8_t *>(keys.data() + at), room);
    if (length > room) {
        keys.resize(at + size_t(length));
        length = ucol_getSortKey(collator(), name.utf16(), lengthOf(name),
                                 reinterpret_cast<uint8_t *>(keys.data() + at), length);
    }
    // No key (which the collator gives only for a failure): the empty key,
    // the place of an empty name.
    if (length <= 0) {
        keys.resize(at + 1);
        keys[at] = '\0';
        return at;
    }
    keys.resize(at + size_t(length));
    return at;
}

QString version()
{
    UVersionInfo v;
    ucol_getVersion(collator(), v);
    char text[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(v, text);
    return QStringLiteral("Unicode collation %1 (%2)").arg(QLatin1String(text), QLatin1String(settings));
}

} // namespace nameorder
