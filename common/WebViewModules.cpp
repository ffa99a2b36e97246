/*
 * Tells from the ELF files alone which libraries a module needs at load time, and so whether a
 * folder's modules need the web engine. ModulesUseWebViews asks NeededLibraries about each
 * library; that maps the file, checks its magic and picks the 32-bit or 64-bit structures for
 * NeededOf. A file that cannot be read as ELF gives an empty list and so counts as not needing it.
 */
#include "common/WebViewModules.h"

#include <QDir>
#include <QFile>

#include <cstring>
#include <elf.h>

namespace {

// A T read from the mapped file at offset; false when it does not lie wholly inside.
template <typename T>
bool ReadAt(const uchar *data, qint64 size, quint64 offset, T &value)
{
    // Compared by subtraction because offset + sizeof(T) could wrap round. With size 100 and
    // offset 90 a 16-byte T is refused, as only 10 bytes are left.
    if (offset > quint64(size) || sizeof(T) > quint64(size) - offset)
        return false;
    // Copied, since the offset need not be aligned for T.
    std::memcpy(&value, data + offset, sizeof(T));
    return true;
}

// The DT_NEEDED names of the dynamic section, whose string table is the section it links to.
template <typename Header, typename Section, typename Dynamic>
QStringList NeededOf(const uchar *data, qint64 size)
{
    QStringList needed;
    Header header;
    if (!ReadAt(data, size, 0, header) || header.e_shentsize != sizeof(Section))
        return needed;
    for (quint64 i = 0; i < header.e_shnum; ++i) {
        Section dynamic;
        if (!ReadAt(data, size, header.e_shoff + i * sizeof(Section), dynamic) || dynamic.sh_type != SHT_DYNAMIC)
            continue;
        Section strings;
        // The names are read through a plain pointer below, without ReadAt, so the whole string
        // table must lie inside the file.
        if (!ReadAt(data, size, header.e_shoff + quint64(dynamic.sh_link) * sizeof(Section), strings)
            || strings.sh_offset > quint64(size) || strings.sh_size > quint64(size) - strings.sh_offset)
            return needed;
        const char *table = reinterpret_cast<const char *>(data + strings.sh_offset);
        // Whole entries only: a 40-byte section of 16-byte entries gives those at 0 and 16.
        for (quint64 offset = 0; offset + sizeof(Dynamic) <= dynamic.sh_size; offset += sizeof(Dynamic)) {
            Dynamic entry;
            if (!ReadAt(data, size, dynamic.sh_offset + offset, entry) || entry.d_tag == DT_NULL)
                break;
            if (entry.d_tag != DT_NEEDED || entry.d_un.d_val >= strings.sh_size)
                continue;
            const char *name = table + entry.d_un.d_val;
            // The length stops at the table's end if the last name has no terminator.
            needed.append(QString::fromUtf8(name, qstrnlen(name, strings.sh_size - entry.d_un.d_val)));
        }
        return needed;
    }
    return needed;
}

} // namespace

QStringList NeededLibraries(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < EI_NIDENT)
        return {};
    // The mapping lasts as long as file does; the names are copied into QStrings before that.
    const uchar *data = file.map(0, file.size());
    if (!data || std::memcmp(data, ELFMAG, SELFMAG) != 0)
        return {};
    if (data[EI_CLASS] == ELFCLASS64)
        return NeededOf<Elf64_Ehdr, Elf64_Shdr, Elf64_Dyn>(data, file.size());
    if (data[EI_CLASS] == ELFCLASS32)
        return NeededOf<Elf32_Ehdr, Elf32_Shdr, Elf32_Dyn>(data, file.size());
    return {};
}

bool ModulesUseWebViews(const QString &moduleFolder)
{
    const QFileInfoList libraries = QDir(moduleFolder).entryInfoList({QStringLiteral("*.so")}, QDir::Files);
    for (const QFileInfo &library : libraries) {
        for (const QString &needed : NeededLibraries(library.absoluteFilePath())) {
            if (needed.startsWith(QLatin1String("libQt6WebEngine")))
                return true;
        }
    }
    return false;
}
