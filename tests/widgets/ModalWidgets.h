#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Answers to modal widgets (dialogs opened with exec(), popup menus), given before the test opens
// them: the answer waits on a timer until the widget is shown, then acts on it.

inline const QString kModalAnswer = QStringLiteral("modalAnswer");

// Runs action on the next modal widget of type Modal once it is shown (the caller then opens it).
// An answer that no widget took within five seconds is dropped.
template <typename Modal>
void WhenModalShown(const std::function<void(Modal *)> &action)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(kModalAnswer);
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, action] {
        auto *modal = qobject_cast<Modal *>(QApplication::activeModalWidget());
        if (!modal)
            modal = qobject_cast<Modal *>(QApplication::activePopupWidget());
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Drops the answers that no modal widget took, so that they cannot answer a later test's.
inline void CancelModalAnswers()
{
    for (QTimer *timer : qApp->findChildren<QTimer *>(kModalAnswer, Qt::FindDirectChildrenOnly))
        delete timer;
}
