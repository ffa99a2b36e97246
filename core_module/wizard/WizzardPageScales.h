#pragma once

#include "core_module/wizard/WizzardPage.h"

namespace core {

class CCheckTreeCtrl;

inline constexpr int IDD_WIZZARD_SCALES = 4016;
inline constexpr int IDC_WIZZARD_SCALE_TREE = 4001;

// The page on which the record's scales are ticked in the scale index; the ticks stay while the
// wizard is open.
class CWizzardPageScales : public CWizzardPage
{
    Q_OBJECT
public:
    explicit CWizzardPageScales(CNewAssessmentWizzardSheet *sheet);

    // Next: the ticked scales become the record's scale set; at least one is needed.
    bool validatePage() override;

    CCheckTreeCtrl &GetTree() { return *m_tree; }

private:
    CCheckTreeCtrl *m_tree = nullptr;
};

} // namespace core
