#pragma once

#include <QMap>
#include <QString>

// The answers of one medical record over all its scales: topic id -> chosen option id, and
// scale id -> "1" for every scale that has been begun.
class CAnswerSheet
{
public:
    QString GetAnswer(const QString &key) const { return m_answers.value(key); }
    void SetAnswer(const QString &key, const QString &value) { m_answers.insert(key, value); }
    void Assign(const CAnswerSheet &other) { m_answers = other.m_answers; }
    const QMap<QString, QString> &GetAnswers() const { return m_answers; }

    // <root><a t="key" o="value"/>...</root>, entries in key order.
    QString ToXml() const;
    // False, and the sheet unchanged, when the text is not well-formed XML, holds a document type
    // declaration or goes beyond the bounds of the one XML reader.
    bool FromXml(const QString &text);
    // Reads a text that may be damaged: the answers read before the text stops being XML (none
    // when it never was) replace the sheet's. True when the whole text was well-formed XML.
    bool FromXmlKeepingReadable(const QString &text);

private:
    // The answers of the text up to its end, or up to where it stops being XML; true when the
    // whole text was read.
    static bool ReadAnswers(const QString &text, QMap<QString, QString> &answers);

    QMap<QString, QString> m_answers;
};
