#pragma once
// Collects the words of a text in a buffer on the stack and makes the
// QString once at the end: the routines append dozens of short words, and one
// allocation per text keeps them quick. Internal to the words routines.
#include <QString>
#include <QStringView>
#include <cstring>
#include <memory>

namespace words::detail {

class TextBuilder {
public:
    TextBuilder() = default;
    TextBuilder(const TextBuilder &) = delete;
    TextBuilder &operator=(const TextBuilder &) = delete;

    void append(QStringView s)
    {
        const qsizetype n = s.size();
        if (m_size + n > m_capacity)
            grow(m_size + n);
        copy(m_data + m_size, s.utf16(), size_t(n) * sizeof(char16_t));
        m_size += n;
    }
    void append(char16_t c)
    {
        if (m_size + 1 > m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = c;
    }
    TextBuilder &operator<<(QStringView s)
    {
        append(s);
        return *this;
    }
    TextBuilder &operator<<(char16_t c)
    {
        append(c);
        return *this;
    }

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    char16_t *data() { return m_data; }
    QStringView view() const { return QStringView(m_data, m_size); }
    QString toString() const { return QString(reinterpret_cast<const QChar *>(m_data), m_size); }

private:
    // Words are short: two overlapping fixed-size moves copy them without a
    // call into the C library. Each move stays inside the word; GCC cannot tie
    // the size tests to the length of a literal inlined here and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    static void copy(char16_t *to, const char16_t *from, size_t bytes)
    {
        auto *d = reinterpret_cast<unsigned char *>(to);
        const auto *s = reinterpret_cast<const unsigned char *>(from);
        if (bytes > 32) {
            std::memcpy(d, s, bytes);
        } else if (bytes >= 16) {
            std::memcpy(d, s, 16);
            std::memcpy(d + bytes - 16, s + bytes - 16, 16);
        } else if (bytes >= 8) {
            std::memcpy(d, s, 8);
            std::memcpy(d + bytes - 8, s + bytes - 8, 8);
        } else if (bytes >= 4) {
            std::memcpy(d, s, 4);
            std::memcpy(d + bytes - 4, s + bytes - 4, 4);
        } else if (bytes >= 2) {
            std::memcpy(d, s, 2);
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    void grow(qsizetype needed)
    {
        qsizetype capacity = m_capacity * 2;
        while (capacity < needed)
            capacity *= 2;
        auto bigger = std::make_unique<char16_t[]>(size_t(capacity));
        std::memcpy(bigger.get(), m_data, size_t(m_size) * sizeof(char16_t));
        m_heap = std::move(bigger);
        m_data = m_heap.get();
        m_capacity = capacity;
    }

    static constexpr qsizetype inlineCapacity = 384;
    char16_t m_inline[inlineCapacity];
    char16_t *m_data = m_inline;
    qsizetype m_size = 0;
    qsizetype m_capacity = inlineCapacity;
    std::unique_ptr<char16_t[]> m_heap;
};

} // namespace words::detail
