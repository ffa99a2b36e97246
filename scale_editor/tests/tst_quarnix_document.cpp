/*
 * Checks the return values and message boxes of CRatingScaleDocument when a scale file is opened
 * or saved. A hook installed for the whole run records each request in m_told and answers OK, so
 * no box waits for a user. The list is emptied before each test function and data row, which lets
 * a test count its own messages. Saved files are read back to compare their content.
 */
#include "common/MessageBox.h"
#include "scale_editor/src/RatingScaleDocument.h"
#include "scale_editor/tests/EditorFixtures.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScalePassPhrase.h"

#include "tests/support/TempProgramFolder.h"

#include <QApplication>
#include <QTest>

using namespace quarnix;

using namespace editorfixtures;

// What the user is told when a scale is opened or saved.
class TestDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void failedOpenSaysSoAndKeepsTheScale();
    void saveSaysSuccessOrFailure_data();
    void saveSaysSuccessOrFailure();

private:
    // Requests in the order they were made, filled by the hook.
    QList<MessageBoxRequest> m_told;
    TempProgramFolder m_folder;
};

void TestDocument::initTestCase()
{
    // A value inherited from the environment must not influence the files written and read here.
    qunsetenv(kScalePassPhraseVariable);
    SetMessageBoxHook([this](const MessageBoxRequest &request) {
        m_told.append(request);
        return QMessageBox::Ok;
    });
}

void TestDocument::init()
{
    m_told.clear();
}

void TestDocument::cleanupTestCase()
{
    // The hook captures this, so it has to go before the test object does.
    SetMessageBoxHook({});
}

void TestDocument::failedOpenSaysSoAndKeepsTheScale()
{
    CRatingScaleDocument document;
    document.New();
    const QString name = document.GetRoot()->GetName();
    // This file is never created, so opening it must fail.
    const QString path = m_folder.filePath(QStringLiteral("没有.scl"));
    QVERIFY(!document.OnOpenDocument(path));
    QCOMPARE(m_told.size(), 1);
    QCOMPARE(m_told[0].text, QStringLiteral("打开 \"%1\" 失败!").arg(path));
    QCOMPARE(m_told[0].caption, QStringLiteral("Quarnix"));
    QCOMPARE(m_told[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(document.GetRoot()->GetName(), name);

    // Init does not run in the middle of a function, so the failure message is dropped here before
    // the second attempt.
    m_told.clear();
    const QString good = m_folder.filePath(QStringLiteral("good.scl"));
    QVERIFY(WriteScaleText(good, ScalePassPhrase(), kScaleXml));
    QVERIFY(document.OnOpenDocument(good));
    // A successful open is silent, unlike a successful save, which is reported.
    QVERIFY(m_told.isEmpty());
    QCOMPARE(document.GetRoot()->GetName(), QStringLiteral("测试量表"));
}

void TestDocument::saveSaysSuccessOrFailure_data()
{
    QTest::addColumn<bool>("asNew");
    QTest::addColumn<bool>("writable");
    QTest::newRow("save") << false << true;
    QTest::newRow("save as new") << true << true;
    QTest::newRow("save to a folder that is not there") << false << false;
    QTest::newRow("save as new to a folder that is not there") << true << false;
}

void TestDocument::saveSaysSuccessOrFailure()
{
    QFETCH(bool, asNew);
    QFETCH(bool, writable);
    CRatingScaleDocument document;
    document.New();
    // The second path lies in a folder that nobody creates, which makes the save fail.
    const QString path =
        m_folder.filePath(writable ? QStringLiteral("saved.scl") : QStringLiteral("无此目录/saved.scl"));

    const bool saved = asNew ? document.SaveAsNew(path) : document.OnSaveDocument(path);
    QCOMPARE(saved, writable);
    QCOMPARE(m_told.size(), 1);
    QCOMPARE(m_told[0].text, writable ? QStringLiteral("保存成功!") : QStringLiteral("保存\"%1\"失败!").arg(path));
    QCOMPARE(m_told[0].caption, QStringLiteral("Quarnix"));
    if (writable) {
        CScaleRootNode reread;
        QVERIFY(LoadScaleFile(&reread, path));
        QCOMPARE(reread.GetName(), document.GetRoot()->GetName());
        // The document is new and saved once: a plain save brings the count to 1, while saving as
        // new writes 0.
        QCOMPARE(reread.GetAttribute(QStringLiteral("scale_modify_count")),
                 asNew ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

QTEST_MAIN(TestDocument)

#include "tst_quarnix_document.moc"
