#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder of its own for one test: a fresh temporary directory laid out like the
// build's program folder, filled from the shipped files that the test asks for. The build's own
// program folder is never touched.
class TempProgramFolder
{
public:
    TempProgramFolder();

    bool isValid() const { return m_dir.isValid(); }
    // The folder with a trailing '/', as the program folder is always given.
    QString path() const;
    QString filePath(const QString &relative) const;

    // Copies a file or folder of the build's program folder (SUITE_PROGRAM_DIR) into this one.
    bool copyFromBuild(const QString &relative);
    // Writes a file (creating its folders) with the given bytes.
    bool writeFile(const QString &relative, const QByteArray &bytes);

    static QString buildProgramDir();
    static QString sourceDir();

private:
    QTemporaryDir m_dir;
};
