#pragma once

#include <QWidget>

namespace brevlon {

class CModuleManager;

// The view: an empty area that holds the work window of the current module.
class CHealthView : public QWidget
{
    Q_OBJECT

public:
    CHealthView(CModuleManager *host, QWidget *parent);
    ~CHealthView() override;

    // The view's first update for a new document: the modules create their work windows in
    // it, and the module of the first tab is activated.
    void OnInitialUpdate();
    // The print preview of the view, which draws nothing of its own: one blank page.
    void OnFilePrintPreview();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CModuleManager *m_host;
};

} // namespace brevlon
