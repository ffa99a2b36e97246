/*
 * Checks the dialog that chooses which scales are enabled: it shows the scale files under 所有量表 as
 * a tree with check marks, marks those whose ids the present index lists, and on OK writes a new
 * index from the marks. The folder is laid out once for the whole run, and an index written by one
 * case is what the next dialog opens with. The first case therefore has to come before those that
 * write, as it expects PHQ-9 alone to be checked; the second adds GAD-7 to it.
 */
#include "core_module/data/tests/IndexItems.h"
#include "core_module/data/tests/SampleScales.h"
#include "core_module/manage/ManageScaleDlg.h"
#include "core_module/testsupport/DialogFixture.h"
#include "core_module/widgets/CheckTreeCtrl.h"
#include "scale_model/include/NodeTreeItem.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScalePassPhrase.h"
#include "scale_model/tests/ScaleFixtures.h"
#include "tests/support/FileSizeLimit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace core;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tree's items as "name:state", pre-order.
QStringList States(QTreeWidgetItem *item)
{
    // The state is printed as its number: in the first case 1 is unchecked, 2 partial and 3
    // checked.
    QStringList states{QStringLiteral("%1:%2").arg(item->text(0)).arg(GetItemCheckState(item))};
    for (int i = 0; i < item->childCount(); ++i)
        states += States(item->child(i));
    return states;
}

// Matches by prefix at any depth because the item texts may go on after the scale's short name.
// Gives the first match, or null if there is none.
QTreeWidgetItem *FindItem(CCheckTreeCtrl *tree, const QString &prefix)
{
    const auto found = tree->findItems(prefix, Qt::MatchStartsWith | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QPushButton *Button(QDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestManageScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<DialogFixture>();
        QVERIFY(m_fixture->isValid());
        CoreProgramFolder &folder = m_fixture->folder();
        // Beside the sample scales: a damaged file, a plain one, an empty folder, and PHQ-9 moved
        // to another folder under another name, its id enabled by the present index. The scales
        // beside the damaged file are refused as the loader refuses them: one whose document type
        // declaration lists 50,000 default attributes, one with 50,000 attributes on its top element.
        QVERIFY(folder.folder().writeFile(QStringLiteral("所有量表/坏/damaged.scl"), QByteArray(96, 'x')));
        // The attributes are numbered a0 to a49999 because XML forbids the same name twice on one
        // element; repeated names would make the file malformed, and it would be refused for that
        // instead of for their number.
        QString attributes;
        for (int i = 0; i < 50000; ++i)
            attributes += QStringLiteral(" a%1=\"x\"").arg(i);
        QVERIFY(WriteScaleText(folder.folder().filePath(QStringLiteral("所有量表/坏/dtd.scl")), ScalePassPhrase(),
                               fixtures::DefaultAttributesDeclared(QStringLiteral("root"), 50000)
                                   + QStringLiteral("<root id=\"{D}\" name=\"dtd\"/>")));
        QVERIFY(WriteScaleText(folder.folder().filePath(QStringLiteral("所有量表/坏/wide.scl")), ScalePassPhrase(),
                               QStringLiteral("<root id=\"{W}\" name=\"wide\"%1/>").arg(attributes)));
        // Neither this file nor the folders 坏 and 空 get an item in the tree, which the first case
        // proves by counting six.
        QVERIFY(folder.folder().writeFile(QStringLiteral("所有量表/plain.xml"),
                                          "<root id=\"{X}\" name=\"plain\"><topic id=\"{T}\"/></root>"));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表/空")));
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("所有量表/抑郁")));
        // QFile::rename() does not create folders, so 抑郁 has to be made first.
        QVERIFY(QFile::rename(folder.folder().filePath(QStringLiteral("所有量表/情绪评定/PHQ-9.scl")),
                              folder.folder().filePath(QStringLiteral("所有量表/抑郁/phq.scl"))));
        // The index still names the old folder and file, so the id is all that links its entry to
        // the moved scale.
        QVERIFY(folder.writeIndex(QStringLiteral("<indexroot id=\"{R}\" name=\"所有量表\"><indexgroup id=\"{G}\" "
                                                 "name=\"情绪评定\"><indexitem id=\"%1\" name=\"PHQ-9\" "
                                                 "path=\"所有量表\\情绪评定\\PHQ-9.scl\"/></indexgroup></indexroot>")
                                      .arg(kPhq9)));
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void init() { m_fixture->messages().Clear(); }

    // The tree holds every readable scale under its folder, sorted; the scale enabled before is
    // checked though it moved, its folder partial where a sibling is not.
    void showsTheLibraryWithEnabledScalesChecked()
    {
        CManageScaleDlg dialog;
        CCheckTreeCtrl *tree = dialog.GetTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        const QStringList states = States(tree->topLevelItem(0));
        QCOMPARE(states.size(), 6);
        QCOMPARE(states[0], QStringLiteral("所有量表:2"));
        QCOMPARE(states[1], QStringLiteral("情绪评定:1"));
        QVERIFY(states[2].startsWith(QStringLiteral("DASS-21")) && states[2].endsWith(QStringLiteral(":1")));
        QVERIFY(states[3].startsWith(QStringLiteral("GAD-7")) && states[3].endsWith(QStringLiteral(":1")));
        // The folder is fully checked because its one scale is; the root is partial because the
        // other folder is unchecked.
        QCOMPARE(states[4], QStringLiteral("抑郁:3"));
        QVERIFY(states[5].startsWith(QStringLiteral("PHQ-9")) && states[5].endsWith(QStringLiteral(":3")));
    }

    // OK writes the checked scales with the folders on their way, says so and ends the dialog;
    // the data context reads the new index.
    void okWritesTheCheckedScales()
    {
        CManageScaleDlg dialog;
        CCheckTreeCtrl *tree = dialog.GetTree();
        QTreeWidgetItem *gad = FindItem(tree, QStringLiteral("GAD-7"));
        QVERIFY(gad);
        tree->SetCheckState(gad, kChecked, true);
        const QString gadId = NodeFromTreeItem(gad)->GetId();
        dialog.show();
        Button(dialog, "IDOK")->click();
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("设置成功")});
        QCOMPARE(m_fixture->messages().requests.first().caption, QStringLiteral("操作结果"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        auto index = ReadScaleIndexFile(m_fixture->folder().folder().filePath(kScaleIndexFileName));
        QVERIFY(index);
        QList<CNodeData *> items;
        index->CollectByTag(items, QStringLiteral("indexitem"));
        QCOMPARE(items.size(), 2);
        // The entries follow the tree's order: GAD-7 under 情绪评定 comes before PHQ-9 under 抑郁.
        QCOMPARE(items[0]->GetId(), gadId);
        QCOMPARE(items[0]->GetAttribute(QStringLiteral("path")), QStringLiteral("所有量表\\情绪评定\\GAD-7.scl"));
        QCOMPARE(items[1]->GetId(), kPhq9);
        // The path is taken from where the file lies now, not carried over from the old index, and
        // its parts are joined by backslashes.
        QCOMPARE(items[1]->GetAttribute(QStringLiteral("path")), QStringLiteral("所有量表\\抑郁\\phq.scl"));
        QCOMPARE(items[1]->GetParent()->GetName(), QStringLiteral("抑郁"));

        QVERIFY(m_fixture->context().LoadScaleIndex());
        const QList<CNodeData *> loaded = IndexItems();
        QCOMPARE(loaded.size(), 2);
        QVERIFY(m_fixture->context().SetCurrentScale(loaded[1]));
    }

    void nothingCheckedWritesTheRootAlone()
    {
        CManageScaleDlg dialog;
        // Unchecking the root clears the scales below it too, here the GAD-7 and PHQ-9 left
        // checked by the case before. The index must then hold no empty folder entries either.
        dialog.GetTree()->SetCheckState(dialog.GetTree()->topLevelItem(0), kUnchecked, true);
        QVERIFY(dialog.SaveIndex());
        auto index = ReadScaleIndexFile(m_fixture->folder().folder().filePath(kScaleIndexFileName));
        QVERIFY(index);
        QCOMPARE(index->GetChildCount(), 0);
    }

    // A write that fails keeps the old index to the byte, says "操作失败" and keeps the dialog
    // open; Cancel writes nothing.
    void failedWriteAndCancelKeepTheOldIndex()
    {
        const QString path = m_fixture->folder().folder().filePath(kScaleIndexFileName);
        {
            // The case before left an index with a bare root. Storing all the scales first gives
            // the comparisons below a full index to keep, and the next dialog opens with
            // everything checked.
            CManageScaleDlg dialog;
            dialog.GetTree()->SetCheckState(dialog.GetTree()->topLevelItem(0), kChecked, true);
            QVERIFY(dialog.SaveIndex());
        }
        const QByteArray old = FileBytes(path);
        CManageScaleDlg dialog;
        // Makes the new index differ from the stored one, so that a write by mistake would show in
        // the bytes.
        dialog.GetTree()->SetCheckState(FindItem(dialog.GetTree(), QStringLiteral("DASS-21")), kUnchecked, true);
        dialog.show();

        {
            // 64 bytes are too few for the new index, so the write on OK fails. The limit ends
            // with this block.
            FileSizeLimit limit(64);
            QVERIFY(limit.isValid());
            Button(dialog, "IDOK")->click();
        }
        QCOMPARE(m_fixture->messages().Texts(), QStringList{QStringLiteral("操作失败")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(FileBytes(path), old);

        Button(dialog, "IDCANCEL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(FileBytes(path), old);
    }

private:
    std::unique_ptr<DialogFixture> m_fixture;
};

QTEST_MAIN(TestManageScale)
#include "tst_core_managescale.moc"
