#pragma once

#include <QWizardPage>

namespace core {

class CNewAssessmentWizzardSheet;

// A page of the new-assessment wizard, with its sheet. OnSetActive runs each time the page
// becomes the current one, going forward or back; validatePage is the page's Next (or Finish):
// false keeps the wizard on the page.
class CWizzardPage : public QWizardPage
{
    Q_OBJECT
public:
    CWizzardPage(CNewAssessmentWizzardSheet *sheet, const QString &caption);

    virtual void OnSetActive() { }

protected:
    CNewAssessmentWizzardSheet *Sheet() const { return m_sheet; }

private:
    CNewAssessmentWizzardSheet *m_sheet;
};

} // namespace core
