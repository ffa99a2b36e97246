#pragma once

#include <QString>
#include <QWidget>

namespace core {

class CHtmlViewControl;

// The topic notes: the current topic's help page ("helpurl"), or "appResource\null.html" for a
// topic without one.
class CHelpHtmlDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CHelpHtmlDlg(QWidget *parent = nullptr);

    void SetBaseFolder(const QString &folder) { m_baseFolder = folder; }
    QString GetBaseFolder() const { return m_baseFolder; }
    CHtmlViewControl *GetControl() const { return m_control; }

    void ShowHelp(const QString &address);
    // An empty notes pane ("about:blank"), for no topic at all.
    void ShowNoPage();
    // The address shown for a topic's help address:
    //   empty: the program folder's "appResource\null.html" when it exists, else the empty text
    //   with ':' after its first character (a drive letter or a scheme): as it is
    //   otherwise: the base folder followed by the address.
    QString ResolveUrl(const QString &address) const;

private:
    QString m_baseFolder;
    CHtmlViewControl *m_control;
};

} // namespace core
