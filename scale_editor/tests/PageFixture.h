#pragma once

#include "common/MultiLineEdit.h"
#include "scale_editor/src/ControlIds.h"
#include "scale_editor/src/GroupDlg.h"
#include "scale_editor/src/ReportList.h"
#include "scale_editor/src/TopicDlg.h"
#include "tests/widgets/FindControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace quarnix {

// Finds the controls of the pages by their ids' names.
#define CONTROL(page, Type, id) FindControl<Type>(page, #id)

// Clicks a row of a page's list as the user does.
inline void ClickRow(CReportList *list, int row)
{
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

inline QStringList ColumnTexts(CReportList *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts.append(list->item(row, column)->text());
    return texts;
}

} // namespace quarnix
