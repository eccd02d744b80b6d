#pragma once

#include "core/widgets/toast.h"

#include <QObject>
#include <QPointer>

// Shows the module's toasts, one at a time: each closes the one before. A toast appears at the top
// centre of its parent's window, moved by `anchorOffset`, or else on the screen of the pointer.
class KToastManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultDuration = 3000;

    static KToastManager *instance();

    // In sync-assist mode, a `position` other than (0, 0) is that of the toast's top centre.
    void showToast(ToastType type, const QString &text, QWidget *parent,
                   int duration = defaultDuration, Qt::WindowFlags flags = Qt::Tool,
                   const QPoint &anchorOffset = {}, const QPoint &position = {},
                   bool showWithoutActivating = false);

    // A click on the link calls the receiver's slot with linkData's "action" and "data".
    void showLinkToast(ToastType type, ToastLinkMode linkMode, const QString &text,
                       const QString &linkText, QObject *receiver, const QString &slotName,
                       const QJsonObject &linkData, QWidget *parent, int duration = defaultDuration,
                       Qt::WindowFlags flags = Qt::Tool, const QPoint &anchorOffset = {});

    // Null once the toast has closed.
    KNuvCloudModuleToast *currentToast() const { return m_toast; }

private:
    KToastManager();
    KNuvCloudModuleToast *replaceToast(ToastType type, const QString &text, QWidget *parent,
                                       Qt::WindowFlags flags);

    QPointer<KNuvCloudModuleToast> m_toast;
};
