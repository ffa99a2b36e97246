#pragma once

#include <QLabel>

namespace core {

// A hyperlink text that, when clicked, tells its parent instead of opening an address: the
// links of the topic index, one per topic, carrying the topic's id as their message text.
class CLinkButtonCtrl : public QLabel
{
    Q_OBJECT

public:
    // How the link is drawn: 0 a plain link, 1 the current one (visited colour, underlined),
    // 2 a visited one (visited colour); other values are kept and drawn as 0.
    enum LinkState { kPlainLink = 0, kCurrentLink = 1, kVisitedLink = 2 };

    CLinkButtonCtrl(const QString &label, const QString &messageText, QWidget *parent);

    void SetLinkState(int state);
    int GetLinkState() const { return m_linkState; }
    QString GetMessageText() const { return m_messageText; }

signals:
    // The link was clicked: the link and its message text.
    void linkClicked(core::CLinkButtonCtrl *link, const QString &messageText);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_linkState = kPlainLink;
    QString m_messageText;
};

} // namespace core
