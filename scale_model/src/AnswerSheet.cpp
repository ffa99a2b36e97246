#include "scale_model/include/AnswerSheet.h"

#include "scale_model/include/XmlDocument.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

QString CAnswerSheet::ToXml() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement(QStringLiteral("root"));
    for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it) {
        writer.writeStartElement(QStringLiteral("a"));
        writer.writeAttribute(QStringLiteral("t"), it.key());
        writer.writeAttribute(QStringLiteral("o"), it.value());
        writer.writeEndElement();
    }
    writer.writeEndElement();
    return text;
}

bool CAnswerSheet::ReadAnswers(const QString &text, QMap<QString, QString> &answers)
{
    // A sheet is read through the scale model's one reader: it keeps the same bounds and refuses a
    // document type declaration, as a sheet may come from another workstation's database or a file.
    const auto readSheet = [&answers](QXmlStreamReader &reader, QString &) {
        int depth = 0;
        bool topIsRoot = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                ++depth;
                if (depth == 1)
                    topIsRoot = reader.name() == QLatin1String("root");
                else if (depth == 2 && topIsRoot && reader.name() == QLatin1String("a")) {
                    const QXmlStreamAttributes attributes = reader.attributes();
                    answers.insert(attributes.value(QStringLiteral("t")).toString(),
                                   attributes.value(QStringLiteral("o")).toString());
                }
            } else if (reader.isEndElement()) {
                --depth;
            }
        }
        return !reader.hasError();
    };
    return ReadXmlDocument(text, readSheet);
}

bool CAnswerSheet::FromXml(const QString &text)
{
    // The whole document is read before the sheet changes, so text that turns out not to be XML
    // leaves the answers as they were.
    QMap<QString, QString> answers;
    if (!ReadAnswers(text, answers))
        return false;
    m_answers = answers;
    return true;
}

bool CAnswerSheet::FromXmlKeepingReadable(const QString &text)
{
    QMap<QString, QString> answers;
    const bool whole = ReadAnswers(text, answers);
    m_answers = answers;
    return whole;
}
