#include "DateText.h"

namespace morvel {

bool FormatDateText(const FILETIME &date, QString &text)
{
    const QDateTime fields = DateTimeFromFileTime(date);
    const QDate day = fields.date();
    const QTime time = fields.time();
    if (!day.isValid() || day.year() > 9999)
        return false;
    text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(),
                             time.hour(), time.minute(), time.second());
    return true;
}

bool ParseDateText(const QString &text, FILETIME &date)
{
    if (text.size() != 19 || text.at(10) != u' ')
        return false;
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid() || day.year() < 1601)
        return false;
    date = FileTimeFromDateTime(QDateTime(day, time, QTimeZone::utc()));
    return true;
}

} // namespace morvel
