#pragma once

#include <QPoint>
#include <QString>
#include <QTableWidget>
#include <QTimer>

namespace core {

// A report list that shows a tip beside the mouse while it rests on a row. The list reports the
// row under the mouse on every move (hotTracked, -1 for none); its owner sets the tip text for
// that row and shows the tip again, so that the tip follows the mouse from row to row. The tip is
// hidden when the mouse leaves the list and when the hide delay has run out.
class CTipControlBase : public QTableWidget
{
    Q_OBJECT
public:
    explicit CTipControlBase(QWidget *parent = nullptr);

    bool IsTipEnabled() const { return m_enabled; }
    void SetTipEnabled(bool enabled) { m_enabled = enabled; }
    bool IsTipShown() const { return m_shown; }
    QString GetTipText() const { return m_tipText; }
    void SetTipText(const QString &text) { m_tipText = text; }
    // Milliseconds from showing the tip to hiding it; longer than a timer can wait means as
    // long as a timer can wait.
    void SetHideDelay(quint32 milliseconds) { m_hideDelay = milliseconds; }

    void ShowTip();
    void HideTip();

signals:
    void hotTracked(int row);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_enabled = true;
    bool m_shown = false;
    QString m_tipText = QStringLiteral("Hello!");
    QPoint m_point;
    quint32 m_hideDelay = 3000;
    QTimer m_hideTimer;
};

} // namespace core
