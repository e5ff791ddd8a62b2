/*
 * Parses JSON as a cursor over the caller's bytes. peek() reports the next value's type.
 * beginObject() and beginArray() push an entry onto atFirst_, and nextMember() and nextElement()
 * step through the container until they meet its closing bracket and pop that entry. Every error
 * goes through fail(), which sets failed_ for good, so each structural call after it fails too.
 * Strings are checked as UTF-8 run by run and their escapes are decoded separately, and
 * skipValue() walks any value with these same calls up to a fixed nesting depth.
 */
#include "tolvu/JsonReader.h"
#include <limits>

namespace tolvu {

namespace {

// Counting the skipped value as depth 0, any value reached at depth 65 fails the reader instead of
// recursing further.
int const maxSkippedDepth = 64;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Neither end of a string, an escape nor anything outside printable ASCII.
bool isPlainStringByte(char c)
{
    auto const byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are left to the UTF-8 check, so a run made only of bytes accepted here
    // can become a QString as Latin-1 without decoding.
    return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

bool isNonCharacter(char32_t codePoint)
{
    // The mask also catches every code point whose low 16 bits are FFFE or FFFF: U+1FFFF & 0xfffe
    // gives 0xfffe, 34 such code points in all.
    return (codePoint >= 0xfdd0 && codePoint <= 0xfdef) || (codePoint & 0xfffe) == 0xfffe;
}

/// The length of the valid, shortest-form UTF-8 sequence at `at` that is neither a surrogate nor a
/// non-character, or 0.
int utf8SequenceLength(unsigned char const* at, unsigned char const* end)
{
    unsigned char const lead = at[0];
    // Lead bytes 0xc0 and 0xc1 could only start overlong two-byte forms, and continuation bytes
    // cannot start a sequence, so both give 0; a lead above 0xf4 would exceed 0x10ffff.
    int const length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (length == 0 || lead > 0xf4 || end - at < length)
        return 0;
    // 0x7f >> length keeps the lead's payload bits: 5 for two bytes, 4 for three, 3 for four.
    // Example: E2 82 AC gives 0x2, then 0x82, then 0x20ac, which is at least 0x800, so length 3 is
    // returned.
    char32_t codePoint = lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(at[i]))
            return 0;
        codePoint = (codePoint << 6) | (at[i] & 0x3f);
    }
    // Indexed by length; a value below its entry is an overlong form, as E0 80 80 decoding to 0.
    char32_t const smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
    bool const valid = codePoint >= smallest[length] && codePoint <= 0x10ffff
        && !(codePoint >= 0xd800 && codePoint <= 0xdfff) && !isNonCharacter(codePoint);
    return valid ? length : 0;
}

bool startsWithByteOrderMark(char const* begin, char const* end)
{
    // Checks the length first, so a run shorter than three bytes is never read past its end.
    return end - begin >= 3 && begin[0] == '\xef' && begin[1] == '\xbb' && begin[2] == '\xbf';
}

} // namespace

JsonReader::JsonReader(QByteArray const& bytes)
    : position_(bytes.constData())
    , end_(bytes.constData() + bytes.size())
{
}

JsonReader::Type JsonReader::peek()
{
    skipWhiteSpace();
    if (failed_ || position_ == end_)
        return Type::Invalid;
    switch (*position_) {
    case '{': return Type::Object;
    case '[': return Type::Array;
    case '"': return Type::String;
    case 't':
    case 'f': return Type::Bool;
    case 'n': return Type::Null;
    default: return *position_ == '-' || isDigit(*position_) ? Type::Number : Type::Invalid;
    }
}

bool JsonReader::beginObject()
{
    if (!consume('{'))
        return false;
    // The new container's first item takes no comma before it.
    atFirst_.push_back(true);
    return true;
}

bool JsonReader::nextMember(QString& key)
{
    if (!nextInContainer('}'))
        return false;
    return readString(key) && consume(':');
}

bool JsonReader::nextPlainMember(QLatin1String& key)
{
    if (!nextInContainer('}') || !consume('"'))
        return false;
    // The key is only scanned, not copied: it stays a view into the caller's bytes.
    char const* const start = position_;
    while (position_ != end_ && isPlainStringByte(*position_))
        ++position_;
    // A backslash, a control byte or any byte from 0x80 up stops the scan before a quote and
    // fails, as does the end of input.
    if (position_ == end_ || *position_ != '"')
        return fail();
    key = QLatin1String(start, position_ - start);
    ++position_;
    return consume(':');
}

bool JsonReader::beginArray()
{
    if (!consume('['))
        return false;
    atFirst_.push_back(true);
    return true;
}

bool JsonReader::nextElement()
{
    return nextInContainer(']');
}

bool JsonReader::nextInContainer(char closing)
{
    skipWhiteSpace();
    // With no open container there is nothing to step through, so the call fails.
    if (failed_ || atFirst_.empty() || position_ == end_)
        return fail();
    // Closing pops the entry and returns false without fail(), which ends loops like while
    // (nextElement()); failed() tells a close from an error.
    if (*position_ == closing) {
        ++position_;
        atFirst_.pop_back();
        return false;
    }
    if (atFirst_.back()) {
        atFirst_.back() = false;
        return true;
    }
    // A trailing comma as in [1,] is consumed here and true returned, so the caller's next read
    // meets ']' and fails.
    return consume(',');
}

bool JsonReader::readString(QString& text)
{
    if (!consume('"'))
        return false;
    // Marks the first run of the string, the only place where a byte order mark is refused.
    char const* const stringStart = position_;
    text.clear();
    while (true) {
        char const* const runStart = position_;
        bool ascii = true;
        // A run stops at a quote, a backslash or a control byte; ascii stays true only while every
        // byte is printable ASCII.
        while (position_ != end_ && *position_ != '"' && *position_ != '\\'
            && static_cast<unsigned char>(*position_) >= 0x20) {
            ascii = ascii && isPlainStringByte(*position_);
            ++position_;
        }
        if (position_ == end_ || static_cast<unsigned char>(*position_) < 0x20)
            return fail();
        // Only runs with bytes from 0x80 up need validating; plain printable ASCII is always valid
        // UTF-8.
        if (!ascii && !checkUtf8(runStart, position_))
            return fail();
        // Qt drops a byte order mark that starts a string without escapes, and only there.
        if (runStart == stringStart && *position_ == '"' && startsWithByteOrderMark(runStart, position_))
            return fail();
        // The common case, a whole string without escapes, becomes one QString without copies.
        QString const run = ascii ? QString::fromLatin1(runStart, position_ - runStart)
                                  : QString(utf8_.decode(QByteArrayView(runStart, position_ - runStart)));
        // Assigning into an empty text shares the run's data instead of appending a copy.
        if (text.isEmpty())
            text = run;
        else
            text += run;
        // The stop byte is consumed here; the check above leaves only a quote, which ends the
        // string, or a backslash, which starts an escape.
        if (*position_++ == '"')
            return true;
        if (!readEscape(text))
            return false;
    }
}

bool JsonReader::readEscape(QString& text)
{
    if (position_ == end_)
        return fail();
    char const escaped = *position_++;
    switch (escaped) {
    case '"': text += u'"'; return true;
    case '\\': text += u'\\'; return true;
    case '/': text += u'/'; return true;
    case 'b': text += u'\b'; return true;
    case 'f': text += u'\f'; return true;
    case 'n': text += u'\n'; return true;
    case 'r': text += u'\r'; return true;
    case 't': text += u'\t'; return true;
    case 'u': break;
    default: return fail();
    }
    // Exactly four hex digits; fewer than four bytes left fails before any is read.
    auto const readUnit = [this](char16_t& unit) {
        if (end_ - position_ < 4)
            return false;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            int const digit = hexValue(*position_++);
            if (digit < 0)
                return false;
            value = value * 16 + digit;
        }
        unit = char16_t(value);
        return true;
    };
    char16_t high = 0;
    if (!readUnit(high))
        return fail();
    // A unit outside the surrogate range is appended as it is.
    if (!QChar::isSurrogate(high)) {
        text += QChar(high);
        return true;
    }
    // Only a complete pair is taken: Qt's parser decides about lone surrogates.
    char16_t low = 0;
    // A high surrogate must be followed at once by a second escape of six bytes, a backslash, 'u'
    // and four hex digits; a lone low surrogate or anything else fails.
    if (!QChar::isHighSurrogate(high) || end_ - position_ < 6 || position_[0] != '\\' || position_[1] != 'u')
        return fail();
    position_ += 2;
    if (!readUnit(low) || !QChar::isLowSurrogate(low))
        return fail();
    text += QChar(high);
    text += QChar(low);
    return true;
}

bool JsonReader::checkUtf8(char const* begin, char const* end) const
{
    auto const* at = reinterpret_cast<unsigned char const*>(begin);
    auto const* const stop = reinterpret_cast<unsigned char const*>(end);
    // Walks the run sequence by sequence: ASCII bytes one at a time, others by the length
    // utf8SequenceLength() accepts; its 0, for a bad or truncated sequence, rejects the run.
    while (at != stop) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        int const length = utf8SequenceLength(at, stop);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

bool JsonReader::readInteger(int& number)
{
    skipWhiteSpace();
    char const* const start = position_;
    if (!skipNumber())
        return false;
    bool const negative = *start == '-';
    char const* digits = negative ? start + 1 : start;
    // Nine digits at most keep the value at or below 999999999, so the conversion to int cannot
    // overflow; ten digits fail.
    if (position_ - digits > 9)
        return fail();
    qint64 value = 0;
    for (; digits != position_; ++digits) {
        // skipNumber() also accepts a fraction or exponent, whose '.', 'e' or 'E' fails here.
        // Example: "-42" gives negative, digits "42", value 42, number -42.
        if (!isDigit(*digits))
            return fail();
        value = value * 10 + (*digits - '0');
    }
    number = int(negative ? -value : value);
    return true;
}

bool JsonReader::readBool(bool& flag)
{
    skipWhiteSpace();
    // Anything not starting with 't' is checked against "false", so a null or number here fails in
    // skipLiteral() with flag already false.
    flag = position_ != end_ && *position_ == 't';
    return skipLiteral(flag ? "true" : "false");
}

bool JsonReader::skipValue()
{
    return skipContainer(0);
}

bool JsonReader::skipContainer(int depth)
{
    if (depth > maxSkippedDepth)
        return fail();
    QString ignored;
    switch (peek()) {
    case Type::Object:
        beginObject();
        while (nextMember(ignored))
            if (!skipContainer(depth + 1))
                return false;
        // nextMember() returns false both at the closing brace and on an error; failed_ tells
        // which.
        return !failed_;
    case Type::Array:
        beginArray();
        while (nextElement())
            if (!skipContainer(depth + 1))
                return false;
        return !failed_;
    case Type::String: return readString(ignored);
    case Type::Number: return skipNumber();
    // peek() has just skipped white space, so position_ is on the 't' or 'f'.
    case Type::Bool: return skipLiteral(*position_ == 't' ? "true" : "false");
    case Type::Null: return skipLiteral("null");
    default: return fail();
    }
}

bool JsonReader::skipNumber()
{
    skipWhiteSpace();
    if (position_ != end_ && *position_ == '-')
        ++position_;
    // A number must start with a minus or a digit, so ".5" and "+1" fail.
    if (position_ == end_ || !isDigit(*position_))
        return fail();
    // No leading zeros: "0" stands alone.
    if (*position_ == '0')
        ++position_;
    else
        while (position_ != end_ && isDigit(*position_))
            ++position_;
    // Needs at least one digit and takes the whole run; used by both the fraction and the
    // exponent.
    auto const digitsFollow = [this]() {
        if (position_ == end_ || !isDigit(*position_))
            return false;
        while (position_ != end_ && isDigit(*position_))
            ++position_;
        return true;
    };
    // The comma operator steps over the '.' before digitsFollow() runs, so "1." fails and "1.25"
    // stops after the 5.
    if (position_ != end_ && *position_ == '.' && (++position_, !digitsFollow()))
        return fail();
    // One sign is allowed after the e: "1e" and "1e+" fail, "2E-3" passes.
    if (position_ != end_ && (*position_ == 'e' || *position_ == 'E')) {
        ++position_;
        if (position_ != end_ && (*position_ == '+' || *position_ == '-'))
            ++position_;
        if (!digitsFollow())
            return fail();
    }
    return true;
}

bool JsonReader::skipLiteral(char const* literal)
{
    skipWhiteSpace();
    // Compares byte by byte against the NUL-terminated literal, checking end_ before each read.
    for (; *literal; ++literal, ++position_)
        if (position_ == end_ || *position_ != *literal)
            return fail();
    return true;
}

bool JsonReader::atEnd()
{
    skipWhiteSpace();
    // Every container must be closed too, so a document cut off after its last value is not at its
    // end.
    return !failed_ && position_ == end_ && atFirst_.empty();
}

bool JsonReader::fail()
{
    // failed_ is never reset: a reader that has failed stays failed.
    failed_ = true;
    return false;
}

void JsonReader::skipWhiteSpace()
{
    while (position_ != end_ && (*position_ == ' ' || *position_ == '\n' || *position_ == '\r' || *position_ == '\t'))
        ++position_;
}

bool JsonReader::consume(char expected)
{
    skipWhiteSpace();
    // Checking failed_ first makes every structural step after an error fail without looking at
    // the bytes.
    if (failed_ || position_ == end_ || *position_ != expected)
        return fail();
    ++position_;
    return true;
}

} // namespace tolvu
