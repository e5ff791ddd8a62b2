/*
 * Builds indented JSON text in bytes_. beginObject() and beginArray() push an entry onto hasItems_
 * and the matching end calls pop it, while beginItem() puts the comma, newline and four spaces per
 * open container before each item. key() sets afterKey_ so the following value stays on the key's
 * line. Strings go from UTF-16 straight to escaped UTF-8. Calls must nest: each end matches a
 * begin and each key is followed by one value.
 */
#include "tolvu/JsonWriter.h"
#include <QIODevice>

namespace tolvu {

namespace {

char hexDigit(unsigned value)
{
    // Lower-case; defined for values 0 to 15.
    return char(value < 10 ? '0' + value : 'a' + value - 10);
}

void appendUnicodeEscape(QByteArray& bytes, char16_t unit)
{
    bytes += "\\u";
    // Four hex digits from the high nibble down: unit 0x1f gives 001f after the backslash and u.
    for (int shift = 12; shift >= 0; shift -= 4)
        bytes += hexDigit((unit >> shift) & 0xf);
}

void appendAsciiEscaped(QByteArray& bytes, char16_t unit)
{
    switch (unit) {
    case u'"': bytes += "\\\""; return;
    case u'\\': bytes += "\\\\"; return;
    case u'\b': bytes += "\\b"; return;
    case u'\f': bytes += "\\f"; return;
    case u'\n': bytes += "\\n"; return;
    case u'\r': bytes += "\\r"; return;
    case u'\t': bytes += "\\t"; return;
    default:
        // Other control characters have no short escape and take the six-byte form; what remains
        // is printable ASCII that needs none.
        if (unit < 0x20)
            appendUnicodeEscape(bytes, unit);
        else
            bytes += char(unit);
    }
}

void appendUtf8(QByteArray& bytes, char32_t codePoint)
{
    // Called only for code points from 0x80 up. Example: U+00E9 gives 0xc3 (0xc0 | 3), then 0xa9
    // (0x80 | 0x29).
    if (codePoint < 0x800) {
        bytes += char(0xc0 | (codePoint >> 6));
    } else if (codePoint < 0x10000) {
        bytes += char(0xe0 | (codePoint >> 12));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3f));
    } else {
        bytes += char(0xf0 | (codePoint >> 18));
        bytes += char(0x80 | ((codePoint >> 12) & 0x3f));
        bytes += char(0x80 | ((codePoint >> 6) & 0x3f));
    }
    bytes += char(0x80 | (codePoint & 0x3f));
}

bool isPlainAscii(char16_t unit)
{
    return unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\';
}

/// Copies the units up to the first that needs escaping or encoding in one go: most text is plain.
char16_t const* appendPlainRun(QByteArray& bytes, char16_t const* unit, char16_t const* end)
{
    char16_t const* runEnd = unit;
    while (runEnd != end && isPlainAscii(*runEnd))
        ++runEnd;
    qsizetype const oldSize = bytes.size();
    // One resize for the whole run, then a narrowing copy; each unit in it is below 0x80.
    bytes.resize(oldSize + (runEnd - unit));
    char* target = bytes.data() + oldSize;
    while (unit != runEnd)
        *target++ = char(*unit++);
    return runEnd;
}

} // namespace

JsonWriter::JsonWriter(qsizetype expectedSize)
{
    bytes_.reserve(expectedSize);
}

void JsonWriter::beginObject()
{
    beginContainer('{');
}

void JsonWriter::endObject()
{
    endContainer('}');
}

void JsonWriter::beginArray()
{
    beginContainer('[');
}

void JsonWriter::endArray()
{
    endContainer(']');
}

void JsonWriter::key(QString const& name)
{
    beginItem();
    bytes_ += '"';
    appendEscaped(bytes_, name);
    bytes_ += "\": ";
    afterKey_ = true;
}

void JsonWriter::value(QString const& text)
{
    beginItem();
    bytes_ += '"';
    appendEscaped(bytes_, text);
    bytes_ += '"';
}

void JsonWriter::value(qint64 number)
{
    beginItem();
    bytes_ += QByteArray::number(number);
}

void JsonWriter::value(bool flag)
{
    beginItem();
    bytes_ += flag ? "true" : "false";
}

bool JsonWriter::flushTo(QIODevice& device)
{
    // A partial write counts as a failure; the buffer is emptied either way.
    bool const written = device.write(bytes_) == bytes_.size();
    bytes_.resize(0); // keeps the buffer for the next piece
    return written;
}

void JsonWriter::appendEscaped(QByteArray& bytes, QString const& text)
{
    auto const* unit = reinterpret_cast<char16_t const*>(text.utf16());
    char16_t const* const end = unit + text.size();
    while (unit != end) {
        unit = appendPlainRun(bytes, unit, end);
        if (unit == end)
            break;
        char16_t const current = *unit++;
        // Only units appendPlainRun() stopped at get here: a quote, a backslash, a control
        // character, or anything from 0x80 up.
        if (current < 0x80) {
            appendAsciiEscaped(bytes, current);
        } else if (!QChar::isSurrogate(current)) {
            appendUtf8(bytes, current);
        } else if (QChar::isHighSurrogate(current) && unit != end && QChar::isLowSurrogate(*unit)) {
            appendUtf8(bytes, QChar::surrogateToUcs4(current, *unit++));
        } else {
            appendUnicodeEscape(bytes, current); // a lone surrogate has no UTF-8 form
        }
    }
}

void JsonWriter::beginContainer(char opening)
{
    beginItem();
    bytes_ += opening;
    bytes_ += '\n';
    hasItems_.push_back(false);
}

void JsonWriter::endContainer(char closing)
{
    bool const hadItems = hasItems_.back();
    hasItems_.pop_back();
    // An empty container comes out as its opening, a newline, the indentation and its closing,
    // with no blank line.
    if (hadItems)
        bytes_ += '\n';
    indent(hasItems_.size());
    bytes_ += closing;
    // Only the outermost container ends with a newline.
    if (hasItems_.empty())
        bytes_ += '\n';
}

void JsonWriter::beginItem()
{
    // A value after its key continues the key's line; anything else starts an item of its own.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A value outside any container is the whole document and needs no separator or indentation.
    if (hasItems_.empty())
        return;
    if (hasItems_.back())
        bytes_ += ",\n";
    hasItems_.back() = true;
    // Depth counts the open containers, so members of the top-level object are indented by four
    // spaces and members of an object inside it by eight.
    indent(hasItems_.size());
}

void JsonWriter::indent(std::size_t depth)
{
    bytes_.append(qsizetype(depth * 4), ' ');
}

} // namespace tolvu
