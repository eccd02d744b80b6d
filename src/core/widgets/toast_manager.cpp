#include "core/widgets/toast_manager.h"

#include "core/skin.h"
#include "core/switches.h"

#include <functional>

Q_DECLARE_METATYPE(std::function<void(KNuvCloudModuleToast *)>)

namespace {

void placeByParent(KNuvCloudModuleToast *toast)
{
    if (toast->parentWidget())
        toast->adjustSizeAndMove();
    else
        toast->moveToCursorScreen();
}

} // namespace

KToastManager *KToastManager::instance()
{
    static KToastManager manager;
    return &manager;
}

KToastManager::KToastManager()
{
    qRegisterMetaType<std::function<void(KNuvCloudModuleToast *)>>(
        "std::function<void(KNuvCloudModuleToast*)>");
    // The toasts' icons and theme classes come with the module's resources.
    KNuvCloudSkin::instance();
}

void KToastManager::showToast(ToastType type, const QString &text, QWidget *parent, int duration,
                              Qt::WindowFlags flags, const QPoint &anchorOffset,
                              const QPoint &position, bool showWithoutActivating)
{
    auto *toast = replaceToast(type, text, parent, parent ? flags : Qt::WindowStaysOnTopHint);
    toast->setAttribute(Qt::WA_ShowWithoutActivating, showWithoutActivating);
    toast->setDuration(duration);
    toast->setAnchorOffset(anchorOffset);
    toast->show(nullptr, Qt::AlignCenter);

    if (KCloudModuleUtil::isSyncAssistMode() && !position.isNull())
        toast->move(position.x() - toast->width() / 2, position.y());
    else
        placeByParent(toast);
}

void KToastManager::showLinkToast(ToastType type, ToastLinkMode linkMode, const QString &text,
                                  const QString &linkText, QObject *receiver,
                                  const QString &slotName, const QJsonObject &linkData,
                                  QWidget *parent, int duration, Qt::WindowFlags flags,
                                  const QPoint &anchorOffset)
{
    auto *toast = replaceToast(type, text, parent, flags);
    toast->addLink(linkText, receiver, slotName, linkData);
    toast->setDuration(duration);
    toast->setLink(linkMode, linkText);
    toast->setAnchorOffset(anchorOffset);
    toast->show(nullptr, Qt::AlignCenter);
    placeByParent(toast);
}

KNuvCloudModuleToast *KToastManager::replaceToast(ToastType type, const QString &text,
                                                  QWidget *parent, Qt::WindowFlags flags)
{
    if (m_toast)
        m_toast->close();
    m_toast = new KNuvCloudModuleToast(parent, text, type, flags);
    return m_toast;
}
