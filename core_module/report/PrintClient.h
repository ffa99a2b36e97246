#pragma once

#include "interfaces/IPrintClient.h"

namespace core {

// The module's print clients derive from this; it adds nothing to the interface.
class CPrintClient : public IPrintClient
{ };

} // namespace core
