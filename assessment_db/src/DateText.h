#pragma once

#include "assessment_db/include/MorvelRecords.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace morvel {

// A record date as the database writes it, "YYYY-MM-DD HH:MM:SS" (24-hour clock); false for a
// date after the year 9999, which the database's date encoding cannot hold.
bool FormatDateText(const FILETIME &date, QString &text);
// The record date of a text in that form, as UTF-16 or as UTF-8 bytes; false for any other text.
bool ParseDateText(QStringView text, FILETIME &date);
bool ParseDateText(QByteArrayView utf8, FILETIME &date);

} // namespace morvel
