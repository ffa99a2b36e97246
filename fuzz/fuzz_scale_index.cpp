// The scale index file: any file is read into an index or refused, and an index that was read is
// written to a file that reads back. (An element whose "tagname" attribute names another element
// is read under that name, so the text need not come back the same.)

#include "fuzz/FuzzInput.h"
#include "scale_model/include/ScaleIndexFile.h"
#include "scale_model/include/ScaleIndexNodes.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static FuzzInputFile input;
    static FuzzInputFile output;
    const std::unique_ptr<CScaleIndex_RootNode> index = ReadScaleIndexFile(input.Write(data, size));
    if (!index)
        return 0;
    const QString written = output.Write(nullptr, 0);
    if (WriteScaleIndexFile(*index, written)) {
        if (!ReadScaleIndexFile(written))
            std::abort();
    }
    return 0;
}
