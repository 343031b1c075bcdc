#include "platform/db/PageCheck.h"

#include "platform/db/Connection.h"

#include <QFile>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db {

namespace {

// How the engine lays out an encrypted file: the first page starts with the
// key derivation's salt in place of the file header; every page ends with
// its reserve, which holds the page's IV and then its HMAC (SHA1, over the
// page up to and with the IV, and the page number, little-endian). The HMAC
// key is derived from the cipher key with the salt masked.
constexpr int saltSize = 16;
constexpr int keySize = 32;
constexpr int ivSize = 16;
constexpr int hmacSize = 20;
constexpr int reserveSize = 48; // IV and HMAC, rounded up to whole cipher blocks
constexpr unsigned char hmacSaltMask = 0x3a;
constexpr int hmacKeyIterations = 2;
const char plainHeader[saltSize] = "SQLite format 3";

struct Keys {
    unsigned char cipher[keySize];
    unsigned char hmac[keySize];
    ~Keys() { OPENSSL_cleanse(this, sizeof *this); }
};

bool deriveKeys(const QString &key, const unsigned char *salt, int iterations, Keys &keys)
{
    const QByteArray pass = key.toUtf8();
    unsigned char hmacSalt[saltSize];
    for (int i = 0; i < saltSize; ++i)
        hmacSalt[i] = salt[i] ^ hmacSaltMask;
    return PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()), salt, saltSize, iterations, EVP_sha1(), keySize,
                             keys.cipher)
        && PKCS5_PBKDF2_HMAC(reinterpret_cast<const char *>(keys.cipher), keySize, hmacSalt, saltSize,
                             hmacKeyIterations, EVP_sha1(), keySize, keys.hmac);
}

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool readAt(int fd, unsigned char *to, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pread(fd, to, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        size -= size_t(n);
        offset += n;
    }
    return true;
}

template <class T, void (*Free)(T *)>
struct Owned {
    T *p = nullptr;
    ~Owned() { Free(p); }
};

// The encrypted file as the engine's check reads it: each page it asks for
// is read, its HMAC verified and decrypted here, with the cipher and HMAC
// set up once for the whole check. Reads go through a window of the file
// read in large parts.
class Source {
public:
    Source(int fd, qint64 size, int pageSize, const Keys &keys) : m_fd(fd), m_size(size), m_pageSize(pageSize), m_keys(keys) {}
    ~Source() { OPENSSL_cleanse(m_page.data(), m_page.size()); }

    bool start()
    {
        m_mac.p = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        m_hmac.p = m_mac.p ? EVP_MAC_CTX_new(m_mac.p) : nullptr;
        m_aes.p = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
        m_cipher.p = EVP_CIPHER_CTX_new();
        char digest[] = "SHA1";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        m_page.resize(size_t(m_pageSize));
        return m_hmac.p && m_aes.p && m_cipher.p && EVP_MAC_init(m_hmac.p, m_keys.hmac, keySize, params)
            && EVP_DecryptInit_ex2(m_cipher.p, m_aes.p, m_keys.cipher, nullptr, nullptr);
    }
    qint64 size() const { return m_size; }
    // The first page (from 1) that failed its check, 0 when none has; -1
    // when the file could not be read.
    qint64 failedPage() const { return m_failed; }

    // Reads `amount` bytes at `offset` of the decrypted file; false when a
    // page fails its check or cannot be read.
    bool read(unsigned char *to, qint64 offset, int amount)
    {
        while (amount > 0) {
            const qint64 page = offset / m_pageSize;
            const int within = int(offset % m_pageSize);
            const int n = std::min(amount, m_pageSize - within);
            const bool whole = within == 0 && n == m_pageSize;
            unsigned char *plain = whole ? to : m_page.data();
            if (!openPage(page, plain))
                return false;
            if (!whole)
                std::memcpy(to, plain + within, size_t(n));
            to += n;
            offset += n;
            amount -= n;
        }
        return true;
    }

private:
    // A few windows of the file, each read whole, the one used longest ago
    // making way: the check walks each b-tree in turn, and the pages of the
    // b-trees written side by side lie side by side.
    static constexpr qint64 windowSize = 64 * 1024;
    static constexpr int windowCount = 16;
    struct Window {
        qint64 start = -1;
        qint64 bytes = 0;
        quint64 used = 0;
        std::vector<unsigned char> data;
    };

    // The encrypted bytes of page `p` (from 0), from a window.
    const unsigned char *rawPage(qint64 p)
    {
        const qint64 at = p * m_pageSize;
        const qint64 start = at - at % windowSize;
        Window *w = &m_windows[0];
        for (Window &c : m_windows) {
            if (c.start == start) {
                w = &c;
                break;
            }
            if (c.used < w->used)
                w = &c;
        }
        w->used = ++m_clock;
        if (w->start != start) {
            w->start = start;
            w->bytes = std::min<qint64>(windowSize, m_size - start);
            w->bytes -= w->bytes % m_pageSize;
            w->data.resize(size_t(windowSize));
            if (!readAt(m_fd, w->data.data(), size_t(w->bytes), off_t(start))) {
                w->start = -1;
                return nullptr;
            }
        }
        return at + m_pageSize <= w->start + w->bytes ? w->data.data() + (at - w->start) : nullptr;
    }

    bool fail(qint64 page)
    {
        if (m_failed == 0)
            m_failed = page;
        return false;
    }

    // Page `p` (from 0), verified and decrypted into `plain`.
    bool openPage(qint64 p, unsigned char *plain)
    {
        const unsigned char *page = rawPage(p);
        if (!page)
            return fail(-1);
        const int start = p == 0 ? saltSize : 0;
        const int usable = m_pageSize - reserveSize;
        const unsigned char *iv = page + usable;
        const quint32 number = quint32(p + 1);
        const unsigned char numberBytes[4] = {uchar(number), uchar(number >> 8), uchar(number >> 16),
                                              uchar(number >> 24)};
        unsigned char mac[EVP_MAX_MD_SIZE];
        size_t macSize = 0;
        if (!EVP_MAC_init(m_hmac.p, nullptr, 0, nullptr)
            || !EVP_MAC_update(m_hmac.p, page + start, size_t(usable + ivSize - start))
            || !EVP_MAC_update(m_hmac.p, numberBytes, sizeof numberBytes)
            || !EVP_MAC_final(m_hmac.p, mac, &macSize, sizeof mac) || macSize != hmacSize
            || CRYPTO_memcmp(mac, iv + ivSize, hmacSize) != 0)
            return fail(p + 1);
        int n = 0, last = 0;
        if (!EVP_DecryptInit_ex2(m_cipher.p, nullptr, nullptr, iv, nullptr)
            || !EVP_CIPHER_CTX_set_padding(m_cipher.p, 0)
            || !EVP_DecryptUpdate(m_cipher.p, plain + start, &n, page + start, usable - start)
            || !EVP_DecryptFinal_ex(m_cipher.p, plain + start + n, &last))
            return fail(p + 1);
        std::memcpy(plain + usable, iv, size_t(reserveSize));
        if (p == 0)
            std::memcpy(plain, plainHeader, saltSize);
        return true;
    }

    int m_fd;
    qint64 m_size;
    int m_pageSize;
    const Keys &m_keys;
    qint64 m_failed = 0;
    Owned<EVP_MAC, EVP_MAC_free> m_mac;
    Owned<EVP_MAC_CTX, EVP_MAC_CTX_free> m_hmac;
    Owned<EVP_CIPHER, EVP_CIPHER_free> m_aes;
    Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> m_cipher;
    std::vector<unsigned char> m_page;
    Window m_windows[windowCount];
    quint64 m_clock = 0;
};

// A read-only file system for the engine whose files are Sources,
// registered under a name while they are checked.
std::mutex sourcesMutex;
std::map<std::string, Source *> sources;

struct SourceFile {
    sqlite3_file base;
    Source *source;
};

Source &sourceOf(sqlite3_file *f) { return *reinterpret_cast<SourceFile *>(f)->source; }

int sourceRead(sqlite3_file *f, void *to, int amount, sqlite3_int64 offset)
{
    Source &s = sourceOf(f);
    const int n = offset >= s.size() ? 0 : int(std::min<sqlite3_int64>(amount, s.size() - offset));
    if (n > 0 && !s.read(static_cast<unsigned char *>(to), offset, n))
        return SQLITE_IOERR_READ;
    if (n == amount)
        return SQLITE_OK;
    std::memset(static_cast<char *>(to) + n, 0, size_t(amount - n));
    return SQLITE_IOERR_SHORT_READ;
}

int sourceFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    *size = sourceOf(f).size();
    return SQLITE_OK;
}

const sqlite3_io_methods sourceMethods = {
    1,
    [](sqlite3_file *) { return SQLITE_OK; },                                         // xClose
    sourceRead,
    [](sqlite3_file *, const void *, int, sqlite3_int64) { return SQLITE_READONLY; }, // xWrite
    [](sqlite3_file *, sqlite3_int64) { return SQLITE_READONLY; },                    // xTruncate
    [](sqlite3_file *, int) { return SQLITE_OK; },                                    // xSync
    sourceFileSize,
    [](sqlite3_file *, int) { return SQLITE_OK; }, // xLock
    [](sqlite3_file *, int) { return SQLITE_OK; }, // xUnlock
    [](sqlite3_file *, int *reserved) {            // xCheckReservedLock
        *reserved = 0;
        return SQLITE_OK;
    },
    [](sqlite3_file *, int, void *) { return SQLITE_NOTFOUND; }, // xFileControl
    [](sqlite3_file *) { return 512; },                          // xSectorSize
    [](sqlite3_file *) { return 0; },                            // xDeviceCharacteristics
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int sourceOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    f->pMethods = nullptr;
    if (!name || !(flags & SQLITE_OPEN_MAIN_DB))
        return SQLITE_CANTOPEN;
    const std::lock_guard<std::mutex> lock(sourcesMutex);
    const auto found = sources.find(name);
    if (found == sources.end())
        return SQLITE_CANTOPEN;
    reinterpret_cast<SourceFile *>(f)->source = found->second;
    f->pMethods = &sourceMethods;
    if (outFlags)
        *outFlags = SQLITE_OPEN_READONLY;
    return SQLITE_OK;
}

sqlite3_vfs *sourceVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 1;
        v.szOsFile = int(sizeof(SourceFile));
        v.mxPathname = 256;
        v.zName = "vellumo-decrypting";
        v.xOpen = sourceOpen;
        v.xDelete = [](sqlite3_vfs *, const char *, int) { return SQLITE_IOERR_DELETE; };
        v.xAccess = [](sqlite3_vfs *, const char *, int, int *out) { // no journal beside a source
            *out = 0;
            return SQLITE_OK;
        };
        v.xFullPathname = [](sqlite3_vfs *, const char *name, int size, char *out) {
            if (int(std::strlen(name)) >= size)
                return SQLITE_CANTOPEN;
            std::strcpy(out, name);
            return SQLITE_OK;
        };
        v.xRandomness = [](sqlite3_vfs *, int n, char *out) {
            sqlite3_vfs *os = sqlite3_vfs_find(nullptr);
            return os->xRandomness(os, n, out);
        };
        v.xSleep = [](sqlite3_vfs *, int us) {
            sqlite3_vfs *os = sqlite3_vfs_find(nullptr);
            return os->xSleep(os, us);
        };
        v.xCurrentTime = [](sqlite3_vfs *, double *now) {
            sqlite3_vfs *os = sqlite3_vfs_find(nullptr);
            return os->xCurrentTime(os, now);
        };
        v.xGetLastError = [](sqlite3_vfs *, int, char *) { return 0; };
        return v;
    }();
    static std::once_flag registered;
    std::call_once(registered, [] { sqlite3_vfs_register(&vfs, 0); });
    return &vfs;
}

// SQLite's quick check of the source, read through the decrypting file
// system: its first fault, or empty text.
QString quickCheck(Source &source)
{
    static std::atomic<quint64> next{0};
    const std::string name = "source-" + std::to_string(++next);
    sqlite3_vfs *vfs = sourceVfs();
    {
        const std::lock_guard<std::mutex> lock(sourcesMutex);
        sources[name] = &source;
    }
    sqlite3 *h = nullptr;
    QString result;
    if (sqlite3_open_v2(name.c_str(), &h, SQLITE_OPEN_READONLY, vfs->zName) != SQLITE_OK) {
        result = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("cannot be opened");
    } else {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, "pragma quick_check(1)", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else
            result = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    {
        const std::lock_guard<std::mutex> lock(sourcesMutex);
        sources.erase(name);
    }
    return result == QLatin1String("ok") ? QString() : result;
}

} // namespace

std::optional<QString> firstEncryptedFault(Connection &con, const QString &path, const QString &key)
{
    const int pageSize = con.scalar(QStringLiteral("pragma page_size")).toInt();
    const int kdfIterations = con.scalar(QStringLiteral("pragma kdf_iter")).toInt();
    const qint64 pageCount = con.scalar(QStringLiteral("pragma page_count")).toLongLong();
    if (pageSize < 512 || pageSize > 32768 || (pageSize & (pageSize - 1)) || kdfIterations <= 0)
        return std::nullopt;
    Fd file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0)
        return QStringLiteral("the file cannot be read");
    const qint64 pages = qint64(info.st_size) / pageSize;
    if (pages < pageCount || pages < 1)
        return QStringLiteral("the file is cut short: %1 of its %2 pages").arg(pages).arg(pageCount);
    unsigned char salt[saltSize];
    Keys keys;
    if (!readAt(file.fd, salt, saltSize, 0) || !deriveKeys(key, salt, kdfIterations, keys))
        return QStringLiteral("the file cannot be read");
    Source source(file.fd, qint64(info.st_size), pageSize, keys);
    unsigned char header[100];
    // The engine read the first page with this key: when it fails here, the
    // file is laid out otherwise than this check reads it.
    if (!source.start() || !source.read(header, 0, sizeof header) || (header[16] << 8 | header[17]) != pageSize
        || header[20] != reserveSize)
        return std::nullopt;
    const QString fault = quickCheck(source);
    if (source.failedPage() < 0)
        return QStringLiteral("the file cannot be read");
    if (source.failedPage() > 0)
        return QStringLiteral("page %1 does not pass its check").arg(source.failedPage());
    return fault;
}

} // namespace db
