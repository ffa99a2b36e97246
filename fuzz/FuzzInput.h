#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// One input of a fuzz run as a file: the readers under test take a path, as the programs do.
// The file lives in a temporary folder of the run and is rewritten for every input.
class FuzzInputFile
{
public:
    FuzzInputFile();
    // Writes the input; the path of the file with it.
    QString Write(const std::uint8_t *data, std::size_t size);

private:
    QTemporaryDir m_folder;
};
