#pragma once

#include "tests/support/TempProgramFolder.h"

#include <QStringList>

#include <memory>

namespace brevlon {

class CHealthApp;

// A program folder for one shell test: module libraries copied into its "comment" folder,
// menu files under "appResource/menu/", the call log of the test modules, and the profile and
// the temporary folder (where the single-instance locks live) kept inside the folder.
class ShellFixture
{
public:
    ShellFixture();
    ~ShellFixture();

    TempProgramFolder &folder() { return m_folder; }
    QString programPath() const { return m_folder.filePath(QStringLiteral("Brevlon")); }

    // Copies a library into comment/<name>.so.
    bool installModule(const QString &name, const char *library = TESTMODULE_PATH);
    bool writeMenu(const QString &fileName, const QByteArray &xml);
    // Sets TESTMODULE_<NAME>_<KEY> for the test module of that name.
    static void setModuleOption(const QString &module, const char *key, const QString &value = QStringLiteral("1"));

    QStringList log() const;
    // The log lines that match a regular expression, in order.
    QStringList logMatching(const QString &pattern) const;
    // Whether a library of this folder's "comment" folder is mapped into this process.
    bool isMapped(const QString &moduleName) const;

    // Starts the shell in this process as the program in this folder would start.
    std::unique_ptr<CHealthApp> start();

private:
    TempProgramFolder m_folder;
    QByteArray m_previousTemp;
};

} // namespace brevlon
