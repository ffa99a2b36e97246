#pragma once

#include <QLatin1String>
#include <QString>
#include <QTest>

namespace core {

// The cases of a patient window's save after another workstation changed the patient: the column
// it changed and its value, the column typed here and its text, and what ContactInfo and Remark
// hold afterwards, when the patient window was opened on ContactInfo "13600000000" and an empty
// Remark. The last case is the control: a field changed both there and here takes what was typed.
inline void AddPatientChangeCases()
{
    QTest::addColumn<QString>("elsewhereColumn");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("typedColumn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("contactInfo");
    QTest::addColumn<QString>("remark");
    QTest::newRow("contact stored elsewhere, remark typed")
        << QStringLiteral("ContactInfo") << QStringLiteral("13699999999") << QStringLiteral("Remark")
        << QStringLiteral("复查") << QStringLiteral("13699999999") << QStringLiteral("复查");
    QTest::newRow("remark stored elsewhere, contact typed")
        << QStringLiteral("Remark") << QStringLiteral("他处备注") << QStringLiteral("ContactInfo")
        << QStringLiteral("13711111111") << QStringLiteral("13711111111") << QStringLiteral("他处备注");
    QTest::newRow("contact stored elsewhere and typed here")
        << QStringLiteral("ContactInfo") << QStringLiteral("13699999999") << QStringLiteral("ContactInfo")
        << QStringLiteral("13722222222") << QStringLiteral("13722222222") << QString();
}

// The patient panel's box of a text column of those cases.
inline const char *PatientTextControl(const QString &column)
{
    return column == QLatin1String("Remark") ? "IDC_REMARK" : "IDC_CONTACT_INFO";
}

} // namespace core
