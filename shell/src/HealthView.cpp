/*
 * Provides the empty widget in which modules show their work windows, and reports its life to the
 * module host: its start as work parent, its size changes and its end.
 */
#include "shell/src/HealthView.h"

#include "shell/src/ModuleManager.h"

#include <QLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QResizeEvent>

namespace brevlon {

CHealthView::CHealthView(CModuleManager *host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("HealthView"));
}

CHealthView::~CHealthView()
{
    // Uses the host during destruction, so the host must outlive the view.
    m_host->NotifyWorkWndDestroy();
}

void CHealthView::OnInitialUpdate()
{
    setWindowTitle(QStringLiteral("HealthView"));
    // Applies a pending layout first, so that the view has its real size before the modules use
    // it.
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
    m_host->SetWorkParent(this);
    m_host->Activate(0);
}

void CHealthView::OnFilePrintPreview()
{
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, window());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [](QPrinter *pages) { QPainter painter(pages); });
    preview.exec();
}

void CHealthView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_host->ResizeAll(event->size().width(), event->size().height());
}

} // namespace brevlon
