/*
 * Small steps from which the drivers build their work: writing a finding, finding a ribbon button
 * or a scale, clicking and typing. Input goes through Qt's test events, except the ribbon's, which
 * uses the button's own click. The clicking and typing steps let pending events run before they
 * return, so the next step meets the updated widgets.
 */
#include "tests/endtoend/DriverSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace e2e {

namespace {

// Texts longer than this are pasted: one key press per character would take minutes.
constexpr qsizetype kLongestTyped = 500;

} // namespace

void Report(const QString &line)
{
    // Opened and closed for each line, so earlier findings are already in the file if the process
    // dies.
    QFile out(qEnvironmentVariable("E2E_OUT"));
    if (out.open(QIODevice::Append | QIODevice::Text))
        out.write(line.toUtf8() + '\n');
}

void Settle()
{
    // Sent explicitly because processEvents alone does not reliably carry out deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool ClickRibbon(QMainWindow *window, const QString &caption)
{
    for (QToolButton *button : window->findChildren<QToolButton *>()) {
        // Only buttons with a commandId count. True means the button was found; a disabled one
        // ignores the click.
        if (button->text() == caption && button->property("commandId").isValid()) {
            button->click();
            Settle();
            return true;
        }
    }
    return false;
}

void Click(QWidget *button)
{
    if (!button) {
        Report(QStringLiteral("error a button is missing"));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

QTreeWidgetItem *ScaleItem(QTreeWidget *tree, const QString &prefix)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Groups are skipped, as only items without children count. The first match in tree order
        // wins, so a prefix must be long enough to tell scales apart.
        if ((*it)->childCount() == 0 && (*it)->text(0).startsWith(prefix))
            return *it;
    }
    return nullptr;
}

bool ClickItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item)
        return false;
    tree->scrollToItem(item);
    const QRect row = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    Settle();
    // Checks that the click really landed on the item.
    return tree->currentItem() == item;
}

void Retype(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    // A text of 500 UTF-16 units is still typed, one of 501 is pasted and replaces the clipboard's
    // content.
    if (text.size() > kLongestTyped) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        Settle();
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            QTest::keyClick(field, Qt::Key_Return);
            continue;
        }
        // A character beyond the first plane comes as its two halves in one key press.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The character travels as the event's text, so no key code is needed.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        // For a pair at 4 and 5, i moves to 5 here and the loop goes on at 6.
        i += length - 1;
    }
    Settle();
}

} // namespace e2e
