/*
 * Keeps the given text beside the edit's own version of it, so that line breaks the edit would
 * change survive an untouched text.
 */
#include "common/MultiLineEdit.h"

CMultiLineEdit::CMultiLineEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CMultiLineEdit::SetText(const QString &text)
{
    m_shown = text;
    setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_shownAsEdited = toPlainText();
}

QString CMultiLineEdit::GetText() const
{
    const QString text = toPlainText();
    // Typing and then undoing by hand also counts as unchanged.
    return text == m_shownAsEdited ? m_shown : text;
}
