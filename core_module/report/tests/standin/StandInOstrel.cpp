// Stand-ins for the print-preview service library, for tests of how the module takes its
// failures: built once whose preview fails, once whose preview throws, and once without the
// export.
#include "interfaces/IOstrel.h"

#include <memory>
#include <stdexcept>
#include <vector>

#if defined(STANDIN_NO_EXPORT)

extern "C" SUITE_EXPORT int NotTheServiceExport()
{
    return 0;
}

#else

namespace {

class StandInService : public IOstrel
{
public:
    bool Preview(IPrintClient *) override
    {
#if defined(STANDIN_THROWS)
        throw std::runtime_error("the preview cannot be shown");
#else
        return false;
#endif
    }
};

} // namespace

// Callers never delete a service: the library keeps the objects it makes until it ends.
extern "C" SUITE_EXPORT IOstrel *CreateInstanceEx(const GUID *)
{
    static std::vector<std::unique_ptr<StandInService>> services;
    return services.emplace_back(std::make_unique<StandInService>()).get();
}

#endif
