#pragma once

#include <QPlainTextEdit>

// A multi-line edit in which Enter makes a new line and Tab moves on. A text that is shown and
// not changed comes back exactly as it was given, line breaks included.
class CMultiLineEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CMultiLineEdit(QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString GetText() const;

private:
    QString m_shown; // the text as given
    QString m_shownAsEdited; // the same text as the edit gives it back
};
