// The bytes of a medical record's long-binary column as the database may hold them: any bytes are
// decoded or refused, the text is read as an answer sheet, a scale set and diagnosis texts or
// refused, and what was read whole is written to a text that reads back the same. Only zeros read
// as the empty column.

#include "core_module/data/DiagnosisXml.h"
#include "core_module/data/PatientScales.h"
#include "core_module/data/RecordColumn.h"
#include "scale_model/include/AnswerSheet.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> text = DecodeColumnText(bytes);
    if (!text)
        return 0;
    // Only a column of zeros alone reads as empty: anything more is kept, not written over.
    if (text->isEmpty() && bytes.count('\0') != bytes.size())
        std::abort();

    CAnswerSheet sheet;
    CAnswerSheet sheetAgain;
    if (sheet.FromXml(*text) && (!sheetAgain.FromXml(sheet.ToXml()) || sheetAgain.GetAnswers() != sheet.GetAnswers()))
        std::abort();

    CPatientScales scales;
    CPatientScales scalesAgain;
    if (scales.FromXml(*text) && (!scalesAgain.FromXml(scales.ToXml()) || scalesAgain.GetIds() != scales.GetIds()))
        std::abort();

    DiagnosisTexts texts;
    DiagnosisTexts textsAgain;
    if (ReadDiagnosisXml(*text, texts)
        && (!ReadDiagnosisXml(DiagnosisXml(texts), textsAgain) || textsAgain.diagnosis != texts.diagnosis
            || textsAgain.scaleResults != texts.scaleResults))
        std::abort();
    return 0;
}
