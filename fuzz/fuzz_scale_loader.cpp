// The scale-file loader on plain scale files (the empty pass phrase): any file is read into a
// scale tree or refused, and what is read scores and is written back as a readable scale.

#include "fuzz/FuzzInput.h"
#include "scale_model/include/AnswerSheet.h"
#include "scale_model/include/ReportItems.h"
#include "scale_model/include/ScaleFile.h"
#include "scale_model/include/ScaleNodes.h"
#include "scale_model/include/ScalePassPhrase.h"

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv(kScalePassPhraseVariable, QByteArray());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzInputFile input;
    static FuzzInputFile output;
    CScaleRootNode root;
    if (!LoadScaleFile(&root, input.Write(data, size)))
        return 0;
    const std::unique_ptr<CReportItem> report(root.CreateReportItem(CAnswerSheet()));
    (void)report;
    // What was read is written back (or refused as a whole), and what is written reads back.
    const QString written = output.Write(nullptr, 0);
    CScaleRootNode again;
    if (WriteScaleFile(&root, written) && (!LoadScaleFile(&again, written) || again.ToXml() != root.ToXml()))
        std::abort();
    return 0;
}
