#pragma once

#include "core_module/widgets/CheckTreeCtrl.h"

namespace core {

// The navigation view's tree of the current record's scales. Its check states are finish
// states, shown as icons: 1 no topic answered, 2 some answered (for a group: its scales differ),
// 3 every topic answered, 0 none (not a scale, or its file cannot be read).
class CScaleTree : public CCheckTreeCtrl
{
    Q_OBJECT

public:
    using CCheckTreeCtrl::CCheckTreeCtrl;

    // Rows 24 pixels high with the finish-state icons at 24 by 24.
    void InitImages() override;
};

} // namespace core
