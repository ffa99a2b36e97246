// The answer sheet's XML: any text is read or refused, and a sheet that was read is written to a
// text that reads back to the same answers.

#include "scale_model/include/AnswerSheet.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CAnswerSheet sheet;
    if (!sheet.FromXml(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    CAnswerSheet again;
    if (!again.FromXml(sheet.ToXml()) || again.GetAnswers() != sheet.GetAnswers())
        std::abort();
    return 0;
}
