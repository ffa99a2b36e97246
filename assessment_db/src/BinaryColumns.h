#pragma once

#include <QtGlobal>

namespace morvel {

// Whole-value writes and reads of a long-binary column in the one row a WHERE condition selects.
int SetBinaryData(const char16_t *table, const char16_t *column, const char16_t *where, const unsigned char *data,
                  const qint32 *byteCount);
int GetBinaryData(const char16_t *table, const char16_t *column, const char16_t *where, unsigned char **outData,
                  qint32 *outByteCount);
int GetColumnValue(const char16_t *table, const char16_t *column, const char16_t *where, qint32 *outKind,
                   unsigned char **outData, qint32 *outByteCount);
void FreeBlock(unsigned char *block);

} // namespace morvel
