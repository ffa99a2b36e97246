#pragma once

#include <QString>
#include <QWidget>

namespace core {

class CHtmlViewControl;

// The topic notes: the current topic's help page ("helpurl"), or "appResource\null.html" for a
// topic without one or with one that may not be shown (ResolveUrl).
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
    // The address shown for a topic's help address. The address stands for a web address when it
    // has a scheme, else for a file (the base folder followed by the address when it has no ':'
    // after its first character; a relative file lies under the program folder). Shown are:
    //   an http or https address: as it is
    //   a file whose real path lies inside the program folder: that real path
    //   anything else (no address; javascript:, data: or any other scheme; a file elsewhere, by
    //   ".." or a symbolic link; a missing file or a folder): the empty page, the program
    //   folder's "appResource\null.html" when it exists, else the empty text ("about:blank").
    QString ResolveUrl(const QString &address) const;

private:
    QString m_baseFolder;
    CHtmlViewControl *m_control;
};

} // namespace core
