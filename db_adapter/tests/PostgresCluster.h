#pragma once

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL cluster of a test's own: made in a temporary folder, listening on a free loopback
// port and nowhere else, run by the "postgres" account when the test runs as root (the server
// refuses to run as root), and stopped when the object goes. Every wait is bounded, so a server
// that does not come up fails the test instead of hanging it.
class PostgresCluster
{
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster &) = delete;
    PostgresCluster &operator=(const PostgresCluster &) = delete;

    // Creates the cluster with its administrator and starts it; on failure, error says why.
    bool Start(QString &error);
    // Stops the server (fast shutdown, ending every session) and starts it again on its port.
    bool Stop();
    bool Restart();

    int Port() const { return m_port; }
    // The server's own log, which records every statement it is sent.
    QString ServerLog() const;

    // Runs SQL with psql as the administrator on a database; output holds the rows, one per line,
    // columns separated by "|".
    bool Run(const QString &database, const QString &sql, QString *output = nullptr);
    // One value of a query, "" when it fails.
    QString Value(const QString &database, const QString &query);

private:
    // Runs a tool of the server as the account that owns the cluster.
    bool RunServerTool(const QString &tool, const QStringList &arguments, QString &output);
    bool StartServer(QString &output);
    bool StopServer(const QString &mode);

    QTemporaryDir m_dir;
    QString m_owner; // the account that runs the server, empty for the test's own
    QString m_adminPassword;
    int m_port = 0;
    bool m_running = false;
};
