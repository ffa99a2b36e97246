#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CNodeData;
class QLabel;

namespace core {

class COptionButton;

// One topic of the scale being answered: its text and, under it, one radio button per option,
// the stored answer checked. A click stores the option as the topic's answer in the current
// record, marks the scale as begun, and asks for the next topic unless this is the last.
class CTopicDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CTopicDlg(QWidget *parent = nullptr);
    ~CTopicDlg() override;

    // Rebuilds the text and the buttons for the topic (none: an empty dialog of no height).
    void ShowTopic(CNodeData *topic);
    // A click on the option button with that id (1000 + the option's position).
    void OnOptionClicked(int id);

    // The task-panel group that holds the dialog.
    void SetGroupIndex(int index) { m_groupIndex = index; }
    int GetGroupIndex() const { return m_groupIndex; }

    QLabel *GetTopicText() const { return m_text; }
    // The height the shown topic needs: its text and its buttons.
    int GetContentHeight() const { return m_contentHeight; }
    // The buttons of the topic shown, by position among the options shown.
    QList<COptionButton *> GetOptionButtons() const;

signals:
    // A scale's answers changed: the scale's index-item id.
    void scaleStateChanged(const QString &scaleId);
    // The next topic is to be shown.
    void advanceTopic();
    // The dialog took a new height for its topic; the work view lays out its panels.
    void topicResized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the text and the buttons for the present width and takes the height they need.
    void LayoutTopic();

    int m_groupIndex = -1;
    QLabel *m_text = nullptr;
    int m_textRightGap = 0;
    QList<QPointer<COptionButton>> m_buttons;
    bool m_showsTopic = false;
    int m_contentHeight = 0;
};

} // namespace core
