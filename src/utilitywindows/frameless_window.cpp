#include "utilitywindows/frameless_window.h"

#include "core/skin.h"
#include "zephclient/zeph_util.h"

#include <desktop/foreign_window.h>
#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_style.h>

void FramelessWindow::delayInitUi()
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &FramelessWindow::slot_skinChanged);
    connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, this,
            &FramelessWindow::slot_loginStatusChanged);
    installWindowFilters();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

void FramelessWindow::moveEvent(QMoveEvent *event)
{
    // Qt may take a frameless window's place within its new frame for its place on the screen.
    if (event->spontaneous() && isWindow() && pos().isNull())
        desktop::requestPositionNotice(winId());
}

int FramelessWindow::scaledHint(const QString &property, int defaultHint) const
{
    return KLiteStyle::dpiScaledInt(
        KDrawHelper::getHintFromTheme(themeClass(), property, defaultHint));
}

void FramelessWindow::slot_loginStatusChanged(bool isLoggedIn)
{
    if (!isLoggedIn)
        closeAtSignOut();
}
