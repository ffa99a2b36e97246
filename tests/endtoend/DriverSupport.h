#pragma once

#include <QByteArray>
#include <QString>

class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// What the parts of the shell driver share: the findings file, letting events happen, the ribbon,
// clicks, and typing as the user does.
namespace e2e {

// Appends one finding to the file E2E_OUT.
void Report(const QString &line);

// Lets deferred deletions and layouts happen.
void Settle();

// Runs a command of the ribbon by a click on its button; false when no button has that caption.
bool ClickRibbon(QMainWindow *window, const QString &caption);

// Clicks a button; a missing one is reported as an error.
void Click(QWidget *button);

// The scale of a scale tree whose name starts with prefix; null when none does.
QTreeWidgetItem *ScaleItem(QTreeWidget *tree, const QString &prefix);

// Selects a tree's item with a click on its text; true when it is then the current item.
bool ClickItem(QTreeWidget *tree, QTreeWidgetItem *item);

// Puts text in place of what the focused field holds, as the user does: select all, then one key
// press per character (Enter for a line break), or, for a long text, a paste.
void Retype(QWidget *field, const QString &text);

// A text as it travels in E2E_TEXTS and in the findings: UTF-8 in base64.
inline QString Encode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

inline QString Decode(const QString &encoded)
{
    return QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1()));
}

// The key of a scale's analysis text in E2E_TEXTS and in the findings.
inline QString ScaleKey(const QString &scale)
{
    return QStringLiteral("scale:") + scale;
}

} // namespace e2e
