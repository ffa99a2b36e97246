/*
 * Runs a private PostgreSQL server for tests by calling the server's own command line tools as
 * child processes. Start writes the administrator's password to a file, creates the cluster with
 * initdb and launches it with pg_ctl on a port found free; queries then go through psql over TCP.
 * Server tools run under the account that owns the cluster, while psql runs as the test's own
 * user. The temporary folder holds the data, the password file and the log, and m_running decides
 * whether the destructor still has a server to stop.
 */
#include "db_adapter/tests/PostgresCluster.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString ServerBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString AdminUser = QStringLiteral("halvik_admin");
// Applies to each wait separately. It is longer than the 30 seconds given to pg_ctl, so pg_ctl can
// report its own timeout before it is killed.
constexpr int ToolTimeoutMs = 60000;

// Runs a program to its end within the time limit; true when it ended with exit code 0.
bool RunProgram(const QString &program, const QStringList &arguments, const QString &folder,
                const QProcessEnvironment &environment, QString &output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(environment);
    // Error messages arrive in the same output as results, which is what lets callers put a tool's
    // complaint in their error text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(ToolTimeoutMs))
        return false;
    // With its input closed, a tool that tries to read gets end of file instead of waiting for
    // someone to type.
    process.closeWriteChannel();
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        // Waits again after the kill so that the process has ended before its QProcess is
        // destroyed. Output keeps its earlier value on this path.
        process.waitForFinished(ToolTimeoutMs);
        return false;
    }
    output = QString::fromUtf8(process.readAll()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A port on the loopback interface that nothing listens on now.
int FreePort()
{
    // Port 0 in the zeroed address asks the kernel to choose a port, and getsockname reads back
    // the choice. The socket is closed before returning so that the server can bind the port; 0
    // means that no port was found.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (probe >= 0)
        close(probe);
    return port;
}

bool GiveTo(const passwd &account, const QString &path)
{
    return chown(QFile::encodeName(path).constData(), account.pw_uid, account.pw_gid) == 0;
}

} // namespace

// 64 random bits in base 36 give at most 13 digits and lowercase letters, so the password needs no
// quoting anywhere.
PostgresCluster::PostgresCluster() : m_adminPassword(QString::number(QRandomGenerator::system()->generate64(), 36))
{ }

PostgresCluster::~PostgresCluster()
{
    // Immediate mode skips the orderly shutdown, which is enough for data about to be deleted.
    // This body runs before m_dir is destroyed, so the server is stopped before its folder is
    // removed.
    if (m_running)
        StopServer(QStringLiteral("immediate"));
}

bool PostgresCluster::RunServerTool(const QString &tool, const QStringList &arguments, QString &output)
{
    const QString program = ServerBin + tool;
    if (m_owner.isEmpty())
        return RunProgram(program, arguments, m_dir.path(), QProcessEnvironment::systemEnvironment(), output);
    // The "--" ends runuser's own options, so that flags such as -D reach the tool.
    return RunProgram(QStringLiteral("/usr/sbin/runuser"),
                      QStringList{QStringLiteral("-u"), m_owner, QStringLiteral("--"), program} + arguments,
                      m_dir.path(), QProcessEnvironment::systemEnvironment(), output);
}

bool PostgresCluster::Start(QString &error)
{
    const QString passwordFile = m_dir.filePath(QStringLiteral("admin-password"));
    QFile file(passwordFile);
    if (!m_dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(m_adminPassword.toUtf8()) < 0) {
        error = QStringLiteral("cannot write in a temporary folder");
        return false;
    }
    // Closing flushes the buffered password to disk before initdb reads the file.
    file.close();
    // The temporary folder is open only to its owner, so as root both it and the password file are
    // handed to the account the tools will run as. Setting m_owner switches RunServerTool to
    // runuser from here on.
    if (geteuid() == 0) {
        const passwd *account = getpwnam("postgres");
        if (!account || !GiveTo(*account, m_dir.path()) || !GiveTo(*account, passwordFile)) {
            error = QStringLiteral("no account \"postgres\" to run the server: run scripts/install-deps.sh");
            return false;
        }
        m_owner = QStringLiteral("postgres");
    }
    QString output;
    // Passwords are required for every connection, loopback included. UTF8 without a locale makes
    // sorting and messages independent of the machine, and skipping the sync saves time on data
    // that is thrown away.
    if (!RunServerTool(QStringLiteral("initdb"),
                       {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), AdminUser,
                        QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("-A"),
                        QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                        QStringLiteral("--no-locale"), QStringLiteral("--no-sync")},
                       output)) {
        error = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    // A port found free may be taken before the server binds it: try a few.
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        // Each attempt takes a new port, and a port of 0 counts as a failed attempt without
        // starting anything. After three failures, output holds what the last start printed.
        m_port = FreePort();
        m_running = m_port > 0 && StartServer(output);
    }
    if (!m_running)
        error = QStringLiteral("the server did not start: ") + output + u'\n' + ServerLog();
    return m_running;
}

bool PostgresCluster::StartServer(QString &output)
{
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -c unix_socket_directories='' "
                                           "-c fsync=off -c log_statement=all")
                                .arg(m_port);
    // With -w, pg_ctl returns once the server accepts connections, or fails after 30 seconds; a
    // true result means that queries can follow at once.
    return RunServerTool(QStringLiteral("pg_ctl"),
                         {QStringLiteral("start"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                          QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-l"),
                          m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options},
                         output);
}

bool PostgresCluster::StopServer(const QString &mode)
{
    QString output;
    const bool stopped =
        RunServerTool(QStringLiteral("pg_ctl"),
                      {QStringLiteral("stop"), QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                       QStringLiteral("-m"), mode, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("30")},
                      output);
    // Only a successful stop clears the flag. After a failed one the destructor tries again.
    m_running = m_running && !stopped;
    return stopped;
}

bool PostgresCluster::Stop()
{
    // Fast mode rolls back open transactions and shuts down in order, so the data is consistent
    // for the next start.
    return StopServer(QStringLiteral("fast"));
}

bool PostgresCluster::Restart()
{
    QString output;
    // Keeps m_port, so connection settings a test already holds stay valid; unlike Start, it makes
    // one attempt and looks for no other port.
    m_running = StartServer(output);
    return m_running;
}

QString PostgresCluster::ServerLog() const
{
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

bool PostgresCluster::Run(const QString &database, const QString &sql, QString *output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Given in the environment, the password neither shows in the argument list nor makes psql
    // prompt for it.
    environment.insert(QStringLiteral("PGPASSWORD"), m_adminPassword);
    environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    QString text;
    // -X ignores the user's psql settings, and -q, -A and -t leave bare rows without headers or
    // padding. ON_ERROR_STOP makes an SQL error show in the exit code, on which the result rests.
    const bool ran =
        RunProgram(ServerBin + QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                    QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
                    QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"),
                    AdminUser, QStringLiteral("-d"), database, QStringLiteral("-c"), sql},
                   m_dir.path(), environment, text);
    // Filled on failure too, where it holds the messages psql printed, if it ran to its end.
    if (output)
        *output = text;
    return ran;
}

QString PostgresCluster::Value(const QString &database, const QString &query)
{
    QString output;
    // Failure text is dropped here, so an empty result can mean a failed query, an empty value or
    // no row; Run tells a failure apart.
    return Run(database, query, &output) ? output : QString();
}
