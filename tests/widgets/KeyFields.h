#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// The fields of a window that Tab reaches now: shown, enabled widgets that take focus by Tab and
// pass it to no other widget.
inline QList<QWidget *> TabFields(QWidget *window)
{
    QList<QWidget *> fields;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->focusProxy())
            fields.append(widget);
    }
    return fields;
}

// The kinds (class names) of the fields, one entry per field.
inline QStringList FieldKinds(const QList<QWidget *> &fields)
{
    QStringList kinds;
    for (const QWidget *field : fields)
        kinds.append(QString::fromLatin1(field->metaObject()->className()));
    return kinds;
}

// A field's kind and name, for failure messages.
inline QByteArray FieldName(const QWidget *field)
{
    return QByteArray(field->metaObject()->className()) + ' ' + field->objectName().toUtf8();
}

// Gives the field the focus in its shown, active dialog and presses the key there, as the user
// does; true when the field had the focus.
inline bool PressInField(QWidget *field, Qt::Key key)
{
    field->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != field)
        return false;
    QTest::keyClick(field, key);
    return true;
}
