#pragma once
// Printed cheques read back from their PDF files, as the printing benchmarks
// check them after their timing: each file holds one page of A4 in the
// feed's orientation, its text (poppler's pdftotext, several files at once)
// holds every field the cheque prints, each as a whole (not as the start of
// a longer word), and every hundredth cheque and the last, drawn (pdftoppm),
// are not blank.
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

namespace bench {

// A printed cheque: its PDF file and the texts of its fields (the captions
// and the number are the preprinted leaf's, not printed).
struct PrintedCheque {
    QString pdf;
    QStringList texts;
};

// One page, A4 in the orientation; what is wrong, or nothing.
inline std::optional<QString> pageFault(const QByteArray &pdf, bool portrait)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    const QString text = QString::fromLatin1(pdf);
    if (const qsizetype pages = text.count(page); pages != 1)
        return QStringLiteral("%1 pages, expected one").arg(pages);
    const QRegularExpressionMatch m = box.match(text);
    if (!m.hasMatch())
        return QStringLiteral("no page size");
    const double width = m.captured(3).toDouble() - m.captured(1).toDouble();
    const double height = m.captured(4).toDouble() - m.captured(2).toDouble();
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const QSizeF expected = portrait ? a4 : a4.transposed();
    if (std::abs(width - expected.width()) > 1 || std::abs(height - expected.height()) > 1)
        return QStringLiteral("a page of %1 x %2 points, expected A4 %3 (%4 x %5)")
            .arg(width)
            .arg(height)
            .arg(QLatin1String(portrait ? "portrait" : "landscape"))
            .arg(expected.width())
            .arg(expected.height());
    return std::nullopt;
}

// What a poppler tool writes to its standard output for the file; an empty
// text when it cannot run.
inline QByteArray poppler(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Drawn at 40 dots an inch in grey: not blank when at least a few hundred
// dots are dark (a cheque of text alone has about 350).
inline std::optional<QString> blankFault(const QString &pdf)
{
    const QByteArray pgm = poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                                                 QStringLiteral("-gray"), pdf});
    QImage picture;
    if (!picture.loadFromData(pgm, "PGM"))
        return QStringLiteral("pdftoppm cannot draw it");
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    if (dark < 200)
        return QStringLiteral("blank: %1 dark dots of %2").arg(dark).arg(picture.width() * picture.height());
    return std::nullopt;
}

// The text of the cheque's page holds every field the cheque prints, each
// as a whole (a field without text prints nothing).
inline std::optional<QString> textFault(const PrintedCheque &cheque)
{
    const QByteArray raw =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), cheque.pdf, QStringLiteral("-")});
    if (raw.isEmpty())
        return QStringLiteral("pdftotext reads no text");
    const QString text = QString::fromUtf8(raw).simplified();
    const QString padded = u' ' + text + u' ';
    for (const QString &field : cheque.texts)
        if (!field.simplified().isEmpty() && !padded.contains(u' ' + field.simplified() + u' '))
            return QStringLiteral("\"%1\" is not on the page (its text: \"%2\")").arg(field, text);
    return std::nullopt;
}

// The text of every cheque read back, several files at once; the fault of
// the first cheque that has one.
inline std::optional<QString> textFaults(const std::vector<PrintedCheque> &cheques)
{
    const int count = int(cheques.size());
    std::vector<std::optional<QString>> faults(cheques.size());
    std::atomic<int> next{0};
    const int workers = std::max(2, QThread::idealThreadCount() / 2);
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                faults[size_t(i)] = textFault(cheques[size_t(i)]);
        });
    for (std::thread &t : pool)
        t.join();
    for (int i = 0; i < count; ++i)
        if (faults[size_t(i)])
            return QStringLiteral("cheque %1: %2").arg(i).arg(*faults[size_t(i)]);
    return std::nullopt;
}

// Every cheque printed as given, in the order of the list; a fault names
// the cheque by its place in the list, from 0.
inline std::optional<QString> printedFault(const std::vector<PrintedCheque> &cheques, bool portrait)
{
    const int count = int(cheques.size());
    for (int i = 0; i < count; ++i) {
        const QString &pdf = cheques[size_t(i)].pdf;
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("cheque %1: no PDF file").arg(i);
        if (const auto fault = pageFault(f.readAll(), portrait))
            return QStringLiteral("cheque %1: %2").arg(i).arg(*fault);
        if (i % 100 == 0 || i == count - 1)
            if (const auto fault = blankFault(pdf))
                return QStringLiteral("cheque %1: %2").arg(i).arg(*fault);
    }
    return textFaults(cheques);
}

} // namespace bench
