#pragma once

#include "interfaces/IPrintClient.h"

#include <QPainter>
#include <QStringList>

// A print client of a fixed number of pages that records every call the service makes; each page
// shows its number. The test owns it (it does not delete itself when the preview closes).
class FakePrintClient : public IPrintClient
{
public:
    explicit FakePrintClient(int pages) : m_pages(pages) { }

    void OnPreparePrinting(CPrintInfo *) override { calls << QStringLiteral("prepare"); }
    void OnBeginPrinting(CDC *dc, CPrintInfo *) override
    {
        calls << QStringLiteral("begin");
        lastBeginPrinting = dc->IsPrinting();
    }
    void OnPrint(CDC *dc, CPrintInfo *info) override
    {
        calls << QStringLiteral("print %1").arg(info->m_nCurPage);
        info->SetMaxPage(static_cast<unsigned int>(m_pages));
        dc->GetPainter()->drawText(info->m_rectDraw, Qt::AlignCenter, QStringLiteral("page %1").arg(info->m_nCurPage));
    }
    void OnEndPrinting(CDC *, CPrintInfo *) override { calls << QStringLiteral("end"); }
    void OnPreviewClosed() override { calls << QStringLiteral("closed"); }

    int count(const QString &call) const { return static_cast<int>(calls.count(call)); }

    QStringList calls;
    bool lastBeginPrinting = false;

private:
    int m_pages;
};
