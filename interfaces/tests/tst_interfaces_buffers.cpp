/*
 * Checks that text copied into a UTF-16 buffer is cut to the capacity, terminated and read back
 * the same, and that copying stays inside that capacity. The table-driven test sends each row
 * through the copy and then the read, so the two helpers are checked against each other. The other
 * two tests cover what that round trip cannot reach: no usable buffer and no terminator.
 */
#include "interfaces/IModule.h"
#include "interfaces/IOstrel.h"

#include <QTest>

// The text helpers every module uses to answer the shell through its 260-character buffers.
class TestInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void copyToCallerBuffer_data();
    void copyToCallerBuffer();
    void copyIntoNoBuffer();
    void readCallerBufferStopsAtTheEnd();
};

void TestInterfaces::copyToCallerBuffer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fits") << QStringLiteral("澄衡") << kModuleTextBufferSize << QStringLiteral("澄衡");
    QTest::newRow("menu file name") << QStringLiteral("Assessment.xml") << kModuleTextBufferSize
                                    << QStringLiteral("Assessment.xml");
    // One of the 260 units is kept for the terminator, so 300 characters come back as 259, while
    // the 259 of the next row fit whole.
    QTest::newRow("300 characters") << QString(300, QChar(u'字')) << kModuleTextBufferSize
                                    << QString(259, QChar(u'字'));
    QTest::newRow("exactly 259") << QString(259, QChar(u'a')) << kModuleTextBufferSize << QString(259, QChar(u'a'));
    QTest::newRow("capacity 1") << QStringLiteral("abc") << 1 << QString();
    QTest::newRow("empty") << QString() << kModuleTextBufferSize << QString();
}

void TestInterfaces::copyToCallerBuffer()
{
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QString, expected);

    // One unit longer than the largest capacity in the table, so buffer[capacity] exists even at
    // 260. The '#' fill shows a missing terminator or a stray write.
    char16_t buffer[kModuleTextBufferSize + 1];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    const int length = CopyToCallerBuffer(text, buffer, capacity);

    QCOMPARE(length, expected.size());
    QCOMPARE(buffer[length], u'\0');
    QCOMPARE(ReadCallerBuffer(buffer, capacity), expected);
    // Nothing beyond the capacity is touched.
    QCOMPARE(buffer[capacity], u'#');
}

void TestInterfaces::copyIntoNoBuffer()
{
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    QCOMPARE(CopyToCallerBuffer(QStringLiteral("abc"), nullptr, 4), 0);
    QCOMPARE(CopyToCallerBuffer(QStringLiteral("abc"), buffer, 0), 0);
    QCOMPARE(buffer[0], u'x');
}

void TestInterfaces::readCallerBufferStopsAtTheEnd()
{
    // A module that forgot the terminator is read no further than the buffer.
    const char16_t unterminated[3] = {u'a', u'b', u'c'};
    QCOMPARE(ReadCallerBuffer(unterminated, 3), QStringLiteral("abc"));
}

QTEST_APPLESS_MAIN(TestInterfaces)
#include "tst_interfaces_buffers.moc"
