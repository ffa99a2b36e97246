#pragma once

#include <QString>
#include <QWidget>

namespace core {

// A plain web view that a dialog holds as one of its controls: it shows one address and fills
// the control. Its pages get nothing of the program (no window.external). The view, whose
// browser engine takes long to start, is made when the control is first shown or given an
// address; when the web pages cannot be loaded the control stays empty.
class CHtmlViewControl : public QWidget
{
    Q_OBJECT
public:
    explicit CHtmlViewControl(QWidget *parent = nullptr);

    // Keeps the address and shows it; an empty address shows "about:blank".
    void SetURL(const QString &address);
    QString GetURL() const { return m_address; }
    // The view (a QWebEngineView), made now when there is none yet; null when the web pages
    // cannot be loaded.
    QWidget *GetView();

    // The web address an address text stands for: one with a scheme as it is, anything else a
    // file, relative ones under the program folder.
    static QUrl ToUrl(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_view = nullptr;
    QString m_address = QStringLiteral("about:blank");
};

} // namespace core
