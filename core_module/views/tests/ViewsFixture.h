#pragma once

#include "core_module/testsupport/DialogFixture.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;

namespace core {

class CLeftViewDlg;
class CMainDlg;

// The scale tree's view and the work view made in the window and linked as the module links them,
// side by side (250 and 900 pixels wide, 600 high); the window is shown.
void PlaceViews(QWidget *window, CLeftViewDlg *&left, CMainDlg *&main);

// Attributes of one topic of a scale made by AddTestScale as stored (any text): a "text" given
// here replaces "第N题", others (such as "name" or "helpurl") replace or join the topic's own.
using TopicAttributes = QList<std::pair<QString, QString>>;

// Adds a scale with one topic for each item of topics, each with optionCount options ("选项1",
// ...), to the folder's scales (group "测试") and index, and reads the index again; returns the
// scale's id, empty when it could not be added.
QString AddTestScale(CoreProgramFolder &folder, const QString &name, const QList<TopicAttributes> &topics,
                     int optionCount = 4);

// The dialog tests' fixture with the program folder's icons, and helpers that make records and
// scales for the views. One per test program: the data context stays on the first folder made.
class ViewsFixture
{
public:
    ViewsFixture();

    bool isValid() const { return m_valid; }
    CoreProgramFolder &folder() { return m_dialog.folder(); }
    MessageLog &messages() { return m_dialog.messages(); }

    // Adds a scale of topicCount topics, each with optionCount options ("选项1", ...), to the
    // scale folder and the index, and reads the index again; returns the scale's id.
    QString AddScale(const QString &name, int topicCount, int optionCount = 4);
    // The same with one topic for each item of topics.
    QString AddScale(const QString &name, const QList<TopicAttributes> &topics, int optionCount = 4)
    {
        return AddTestScale(folder(), name, topics, optionCount);
    }

    // Adds the patient and a record of the scales, stored, and makes both current.
    static bool MakeRecord(const QString &patientNumber, const QString &recordName, const QStringList &scaleIds);

private:
    DialogFixture m_dialog;
    bool m_valid = false;
};

} // namespace core
