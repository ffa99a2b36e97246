#pragma once

#include "common/MessageBox.h"

#include <QList>
#include <QStringList>

// Records every message box of the program while it lives and answers each, through the message
// box hook: with the next of the queued answers, or with the default answer once none is queued.
class MessageLog
{
public:
    explicit MessageLog(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        SetMessageBoxHook([this, answer](const MessageBoxRequest &request) {
            requests.append(request);
            return queued.isEmpty() ? answer : queued.takeFirst();
        });
    }
    ~MessageLog() { SetMessageBoxHook(nullptr); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList Texts() const
    {
        QStringList texts;
        for (const MessageBoxRequest &request : requests)
            texts.append(request.text);
        return texts;
    }

    // Forgets the boxes seen and the answers not taken.
    void Clear()
    {
        requests.clear();
        queued.clear();
    }

    QList<MessageBoxRequest> requests;
    QList<QMessageBox::StandardButton> queued;
};
