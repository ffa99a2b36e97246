#pragma once

#include "interfaces/IPrintClient.h"
#include "interfaces/SuiteExport.h"

// The print-preview service of the Ostrel library. The service deletes its own object when its
// preview frame goes away; the caller never deletes it. The order of the virtual operations is
// binding and must not change.
class IOstrel
{
public:
    virtual ~IOstrel() = default;

    // Opens a modeless preview for the client, or brings this object's open preview to the front.
    // false when the client is null or the preview cannot be set up. Returns at once. A call that
    // fails (false, or an exception) keeps no pointer to the client, whose caller deletes it.
    virtual bool Preview(IPrintClient *client) = 0;
};

// The one export of the service library: a new, independent service object (the identifier is
// not read), or null when it cannot be made.
extern "C" {
SUITE_EXPORT IOstrel *CreateInstanceEx(const GUID *iid);
}

using CreateInstanceExFunc = IOstrel *(*)(const GUID *);

inline constexpr const char *kCreateInstanceExName = "CreateInstanceEx";

// The service library's file in the program folder, which a caller loads by this name.
inline constexpr const char *kOstrelLibraryName = "libOstrel.so";
