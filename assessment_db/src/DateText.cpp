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

// The number in text[from, from + length) when every character there is a decimal digit, else -1.
int Digits(const QString &text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (qsizetype i = from; i < from + length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

bool ParseDateText(const QString &text, FILETIME &date)
{
    // "YYYY-MM-DD HH:MM:SS", checked character by character.
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' || text.at(13) != u':'
        || text.at(16) != u':')
        return false;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (year < 1601 || !QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second, 0))
        return false;
    date = filetime::FromCalendar(year, month, day, hour, minute, second);
    return true;
}

} // namespace morvel
