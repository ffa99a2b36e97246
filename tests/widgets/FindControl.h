#pragma once

#include <QString>
#include <QWidget>

// The control of a window whose object name is the name of its id ("IDC_PATIENT_NAME"), as the
// windows name their controls; null, with a warning that names the id, when there is none.
template <typename Control>
Control *FindControl(QWidget *parent, const char *id)
{
    auto *control = parent->findChild<Control *>(QString::fromLatin1(id));
    if (!control)
        qWarning("no control %s", id);
    return control;
}
