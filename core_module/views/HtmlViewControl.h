#pragma once

#include <QString>
#include <QWidget>

class QWebEngineView;

namespace core {

// A plain web view that a dialog holds as one of its controls: it shows one address and fills
// the control. Its pages get nothing of the program (no window.external).
class CHtmlViewControl : public QWidget
{
    Q_OBJECT
public:
    explicit CHtmlViewControl(QWidget *parent = nullptr);

    // Keeps the address and shows it; an empty address shows "about:blank".
    void SetURL(const QString &address);
    QString GetURL() const { return m_address; }
    QWebEngineView *GetView() const { return m_view; }

    // The web address an address text stands for: one with a scheme as it is, anything else a
    // file, relative ones under the program folder.
    static QUrl ToUrl(const QString &address);

private:
    QWebEngineView *m_view = nullptr;
    QString m_address = QStringLiteral("about:blank");
};

} // namespace core
