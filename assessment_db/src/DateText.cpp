/*
 * Converts record dates to and from a fixed 19-character text through their calendar fields,
 * without a time-zone shift. Both ParseDateText overloads run one template, in which CodeAt hides
 * whether a character is a UTF-16 unit or a byte. An output argument is written only on success.
 */
#include "assessment_db/src/DateText.h"

namespace morvel {

bool FormatDateText(const FILETIME &date, QString &text)
{
    const QDateTime fields = DateTimeFromFileTime(date);
    const QDate day = fields.date();
    const QTime time = fields.time();
    if (!day.isValid() || day.year() > 9999)
        return false;
    text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(), time.hour(),
                             time.minute(), time.second());
    return true;
}

namespace {

char16_t CodeAt(QStringView text, qsizetype i)
{
    return text[i].unicode();
}

char16_t CodeAt(QByteArrayView text, qsizetype i)
{
    // The cast keeps a byte of 0x80 or more from going negative and widening to 0xFFE9, say,
    // instead of 0x00E9.
    return uchar(text[i]);
}

// The number in text[from, from + length) when every character there is a decimal digit, else -1.
template <typename Text>
int Digits(Text text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = CodeAt(text, i);
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// "YYYY-MM-DD HH:MM:SS", checked character by character.
template <typename Text>
bool ParseDate(Text text, FILETIME &date)
{
    if (text.size() != 19 || CodeAt(text, 4) != u'-' || CodeAt(text, 7) != u'-' || CodeAt(text, 10) != u' '
        || CodeAt(text, 13) != u':' || CodeAt(text, 16) != u':')
        return false;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    // Digits gives -1 for a malformed field, which fails the year test or one of Qt's checks here,
    // so FromCalendar sees only real dates from 1601 on.
    if (year < 1601 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, 0))
        return false;
    date = filetime::FromCalendar(year, month, day, hour, minute, second);
    return true;
}

} // namespace

bool ParseDateText(QStringView text, FILETIME &date)
{
    return ParseDate(text, date);
}

bool ParseDateText(QByteArrayView utf8, FILETIME &date)
{
    return ParseDate(utf8, date);
}

} // namespace morvel
