// The connection table's counter: at most 255 entries, handles "0" to "254".

#include "db_adapter/src/ConnectionTable.h"
#include "db_adapter/tests/TestDatabase.h"
#include "tests/support/TempProgramFolder.h"

#include <QTest>

using namespace halvik;

// Fills a connection table to its limit against one small database file and checks the handles it
// gives out. Each new user name makes a new entry, so 255 names use up the table. After that a
// further name is refused, while one already in the table still connects.
class TestHalvikTable : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsAtMost255Connections();
};

void TestHalvikTable::tableHoldsAtMost255Connections()
{
    TempProgramFolder folder;
    QVERIFY(testdb::Create(folder.filePath(QStringLiteral("db.mdb")), {}));
    CConnectionTable table;
    char16_t handle[8] = {};
    for (int i = 0; i < 255; ++i) {
        QCOMPARE(table.Connect(DbKindAccess, folder.path(), QStringLiteral("db.mdb"), QStringLiteral("user%1").arg(i),
                               QString(), handle),
                 1);
        // Handles are the entry numbers as decimal text, counted from 0.
        QCOMPARE(QString::fromUtf16(handle), QString::number(i));
    }
    // The marker shows that a refused connect leaves the caller's buffer alone.
    std::fill(std::begin(handle), std::end(handle), u'#');
    QCOMPARE(table.Connect(DbKindAccess, folder.path(), QStringLiteral("db.mdb"), QStringLiteral("one more"), QString(),
                           handle),
             0);
    QCOMPARE(handle[0], u'#');
    QVERIFY(!table.Find(QStringLiteral("255")));

    // Values of an existing entry still connect, under their handle.
    QCOMPARE(table.Connect(DbKindAccess, folder.path(), QStringLiteral("db.mdb"), QStringLiteral("user254"), QString(),
                           handle),
             1);
    QCOMPARE(QString::fromUtf16(handle), QStringLiteral("254"));
    QVERIFY(table.Find(QStringLiteral("254")));
    // Handles are matched as text, not as numbers, so a leading zero finds nothing.
    QVERIFY(!table.Find(QStringLiteral("0254")));
}

QTEST_GUILESS_MAIN(TestHalvikTable)
#include "tst_halvik_table.moc"
