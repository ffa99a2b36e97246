/*
 * Builds the data that view tests run on: scale files with generated topics and options, entries
 * for them in the scale index, and stored patient records. A scale is written as XML first, then
 * entered in the index under the same id, and the data context reads the index again. Records are
 * made through that same shared context and become current there.
 */
#include "core_module/views/tests/ViewsFixture.h"

#include "core_module/data/DataContext.h"
#include "core_module/views/LeftViewDlg.h"
#include "core_module/views/MainDlg.h"
#include "scale_model/include/NodeData.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <QMap>
#include <QUuid>

namespace core {

namespace {

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

QString ScaleXml(const QString &id, const QString &name, const QList<TopicAttributes> &topics, int optionCount)
{
    // With two strings, arg fills both places in one pass, so a "%1" inside a name is kept as
    // written.
    QString xml = QStringLiteral("<root id=\"%1\" name=\"%2\">").arg(id, name.toHtmlEscaped());
    for (int t = 1; t <= topics.size(); ++t) {
        QMap<QString, QString> attributes{{QStringLiteral("name"), QString::number(t)},
                                          {QStringLiteral("text"), QStringLiteral("第%1题").arg(t)}};
        // A later insert replaces an earlier value, so a topic's own "text" wins over "第1题". The
        // id is written separately and must not be among the attributes, as XML allows each name
        // once in an element.
        for (const auto &[attribute, value] : topics.at(t - 1))
            attributes.insert(attribute, value);
        xml += QStringLiteral("<topic id=\"%1\"").arg(NewId());
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            xml += QStringLiteral(" %1=\"%2\"").arg(it.key(), it.value().toHtmlEscaped());
        xml += QStringLiteral("><options>");
        for (int o = 1; o <= optionCount; ++o) {
            // The values start at 0 while the names start at 1: "选项1" has the value 0.
            xml += QStringLiteral("<option id=\"%1\" name=\"%2\" text=\"选项%2\" value=\"%3\"/>")
                       .arg(NewId())
                       .arg(o)
                       .arg(o - 1);
        }
        xml += QStringLiteral("</options></topic>");
    }
    return xml + QStringLiteral("</root>");
}

} // namespace

ViewsFixture::ViewsFixture()
{
    m_valid = m_dialog.isValid() && folder().folder().copyFromBuild(QStringLiteral("appResource"));
    if (m_valid)
        m_dialog.context();
}

QString ViewsFixture::AddScale(const QString &name, int topicCount, int optionCount)
{
    return AddScale(name, QList<TopicAttributes>(topicCount), optionCount);
}

QString AddTestScale(CoreProgramFolder &folder, const QString &name, const QList<TopicAttributes> &topics,
                     int optionCount)
{
    const QString id = NewId();
    const QString file = QStringLiteral("测试\\%1.scl").arg(name);
    if (!folder.writeScale(kScaleFolderName + QStringLiteral("/测试/") + name + QStringLiteral(".scl"),
                           ScaleXml(id, name, topics, optionCount)))
        return QString();
    const QString indexPath = folder.folder().filePath(kScaleIndexFileName);
    std::unique_ptr<CScaleIndex_RootNode> index = ReadScaleIndexFile(indexPath);
    if (!index)
        return QString();
    index->AddPath(file);
    const auto *group = dynamic_cast<const CScaleIndexItem *>(index->FindChildByName(QStringLiteral("测试")));
    // The item is still named after its file here; the lookup has to come before SetName drops the
    // ".scl".
    CNodeData *item = group ? group->FindChildByName(name + QStringLiteral(".scl")) : nullptr;
    if (!item)
        return QString();
    item->SetAttribute(QStringLiteral("id"), id);
    item->SetName(name);
    item->SetAttribute(QStringLiteral("path"), kScaleFolderName + QLatin1Char('\\') + file);
    // The index changed here is a separate one read from disk; the data context gets the new scale
    // only once this has been written and loaded again.
    if (!WriteScaleIndexFile(*index, indexPath) || !GetDataContext().LoadScaleIndex())
        return QString();
    return id;
}

void PlaceViews(QWidget *window, CLeftViewDlg *&left, CMainDlg *&main)
{
    left = new CLeftViewDlg(window);
    main = new CMainDlg(window);
    // Linked both ways: a scale picked in the tree reaches the work view, and changes of its state
    // go back to the tree.
    QObject::connect(left, &CLeftViewDlg::scaleNodeSelected, main, &CMainDlg::OnScaleNodeSelected);
    QObject::connect(main, &CMainDlg::scaleStateChanged, left, &CLeftViewDlg::OnScaleStateChanged);
    left->setGeometry(0, 0, 250, 600);
    main->setGeometry(250, 0, 900, 600);
    window->resize(1150, 600);
    window->show();
}

bool ViewsFixture::MakeRecord(const QString &patientNumber, const QString &recordName, const QStringList &scaleIds)
{
    CDataContext &context = GetDataContext();
    Ctable_patient row;
    row.PatientNumber = patientNumber;
    row.PatientName = QStringLiteral("病人") + patientNumber;
    row.sex = 1;
    context.AddPatient(row);
    if (!context.SetCurrentPatient(patientNumber) || !context.GetCurrentPatient()
        || !context.GetCurrentPatient()->SetCurrentRecord(recordName, true, false))
        return false;
    CMedicalRecord *record = context.GetCurrentPatient()->GetCurrentRecord();
    // Cleared first, so that the record ends with just the scales of scaleIds, whatever it held
    // before.
    record->ClearScales();
    for (const QString &id : scaleIds)
        record->AddScale(id);
    return record->Save();
}

} // namespace core
