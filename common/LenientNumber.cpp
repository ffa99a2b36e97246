/*
 * Turns attribute text into bounded integers and formats a double with one decimal. Both readers
 * share one scan that keeps sign and magnitude apart, so that each can then apply its own limits
 * and its own meaning of a minus sign.
 */
#include "common/LenientNumber.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct ParsedNumber
{
    bool negative = false;
    unsigned long long magnitude = 0; // held at ULLONG_MAX / 10 at most
};

ParsedNumber ParseLeadingNumber(const QString &text)
{
    ParsedNumber number;
    qsizetype i = 0;
    while (i < text.size()
           && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\n')
               || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\v') || text[i] == QLatin1Char('\f')))
        ++i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        number.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    constexpr unsigned long long limit = 1ULL << 40; // far beyond any int, far below overflow
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        // Once the limit is reached, further digits are skipped rather than added. The magnitude
        // is then too large for either result type yet still below 2^44, so neither this sum nor
        // the negation in ReadInt can overflow.
        if (number.magnitude < limit)
            number.magnitude = number.magnitude * 10 + static_cast<unsigned>(text[i].unicode() - '0');
    }
    return number;
}

} // namespace

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int ReadInt(const QString &text)
{
    const ParsedNumber number = ParseLeadingNumber(text);
    const long long value = static_cast<long long>(number.magnitude);
    return ClampToInt(number.negative ? -value : value);
}

// Clamps before it negates, so that the narrowing to 32 bits loses nothing: "-1" gives 4294967295.
unsigned ReadUnsigned(const QString &text)
{
    const ParsedNumber number = ParseLeadingNumber(text);
    const unsigned long long held = number.magnitude > UINT_MAX ? UINT_MAX : number.magnitude;
    // As the C library's unsigned conversion does, a minus sign negates modulo 2^32.
    return number.negative ? static_cast<unsigned>(0U - static_cast<unsigned>(held)) : static_cast<unsigned>(held);
}

QString FormatFixed1(double value)
{
    if (!std::isfinite(value))
        return QString::asprintf("%.1f", value);
    // The exact decimal expansion of the double, then rounding on its digits: the second decimal
    // digit decides, 5 or more rounds the magnitude up.
    char buffer[512];
    // The largest double has 309 digits before the point, so with 60 after it the text fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
    std::string digits(buffer);
    const size_t point = digits.find('.');
    std::string whole = digits.substr(0, point + 2); // integer part, point, first decimal
    // 0.35 is stored slightly below its written value, so its second decimal is 4 and it gives
    // 0.3.
    const bool roundUp = digits.size() > point + 2 && digits[point + 2] >= '5';
    if (roundUp) {
        // Carries from the last digit leftwards, stepping over the point: 9.96 leaves 9.9, both
        // nines turn to 0, and the 1 put in front gives 10.0.
        int i = static_cast<int>(whole.size()) - 1;
        for (; i >= 0; --i) {
            if (whole[static_cast<size_t>(i)] == '.')
                continue;
            if (whole[static_cast<size_t>(i)] == '9') {
                whole[static_cast<size_t>(i)] = '0';
                continue;
            }
            ++whole[static_cast<size_t>(i)];
            break;
        }
        if (i < 0)
            whole.insert(whole.begin(), '1');
    }
    // The sign bit survives rounding to zero: -0.04 gives -0.0.
    if (std::signbit(value))
        whole.insert(whole.begin(), '-');
    return QString::fromLatin1(whole.c_str());
}
