/*
 * Converts between Qt text and Windows-1252 bytes through two small lookups: bytes 0x80 to 0x9F
 * use the table, and every other byte is its own code point. Encoding walks the text one code
 * point at a time, joining surrogate pairs. Any code point without a byte becomes '?' when
 * encoding, or makes fitsCp1252 false.
 */
#include "common/cp1252.h"

#include <array>
#include <optional>

namespace {

// Characters of the bytes 0x80 to 0x9F; the unassigned bytes keep their own
// code point.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char16_t characterOf(unsigned char byte)
{
    // Bytes outside 0x80-0x9F map to the code point of the same value; byte 0x85, for example,
    // reads HighControlBlock[5].
    return byte >= 0x80 && byte <= 0x9F ? HighControlBlock[byte - 0x80] : char16_t(byte);
}

std::optional<char> byteOf(char32_t codePoint)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own bytes; only the rest need the
    // table search.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    // A linear search over the 32 entries; the unassigned bytes hold their own code points, so
    // those code points find their original byte.
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i)
        if (HighControlBlock[i] == codePoint)
            return char(0x80 + i);
    return std::nullopt;
}

// Calls fn with each code point of the text; a lone surrogate is passed as
// itself and so has no byte.
template <typename Fn>
void forEachCodePoint(const QString& text, Fn&& fn)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        // A high surrogate followed by a low surrogate becomes one code point above 0xFFFF and
        // consumes both units; a lone surrogate stays as a value from 0xD800 to 0xDFFF, which
        // byteOf rejects.
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            fn(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            fn(char32_t(c.unicode()));
        }
    }
}

}  // namespace

QByteArray toCp1252(const QString& text)
{
    QByteArray bytes;
    // Each code point gives exactly one byte and no code point spans more than two UTF-16 units,
    // so text.size() is an upper bound.
    bytes.reserve(text.size());
    forEachCodePoint(text, [&bytes](char32_t codePoint) { bytes.append(byteOf(codePoint).value_or('?')); });
    return bytes;
}

QString fromCp1252(const QByteArray& bytes)
{
    // Every byte maps to one character below 0x10000, so the text is exactly one QChar per byte
    // and the uninitialized buffer is filled completely.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes)
        *out++ = QChar(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

bool fitsCp1252(const QString& text)
{
    bool fits = true;
    // After the first failure fits stays false and byteOf is no longer called for the remaining
    // code points.
    forEachCodePoint(text, [&fits](char32_t codePoint) { fits = fits && byteOf(codePoint).has_value(); });
    return fits;
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
