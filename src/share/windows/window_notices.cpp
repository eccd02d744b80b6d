#include "share/windows/window_notices.h"

#include "core/file_types.h"
#include "core/widgets/toast_manager.h"

#include <desktop/foreign_window.h>
#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_main_window.h>
#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(KShareWindows)
};

KLiteMainWindow *mainWindowAbove(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (auto *mainWindow = qobject_cast<KLiteMainWindow *>(widget))
            return mainWindow;
    }
    return nullptr;
}

KLiteContentDlg *createMessage(QWidget *parent, KLiteContentDlg::IconType icon,
                               const QString &title, const QString &text)
{
    auto *dialog = new KLiteContentDlg(parent, icon);
    dialog->applyThemeClass("ZephContentDlg");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setTitle(title);
    dialog->setContent(text);
    dialog->setButtonVisible(KLiteContentDlg::LeftButton, false);
    dialog->setButtonVisible(KLiteContentDlg::MiddleButton, false);
    dialog->setButtonText(KLiteContentDlg::RightButton, Texts::tr("I Know"));
    return dialog;
}

} // namespace

void showWindowToast(ShareWindowContext &window, ToastType type, const QString &text,
                     const QPoint &offset, int durationMs)
{
    QPoint position;
    const uint relatedWindow = window.state().argumentMap.value("relatedWinId").toUInt();
    if (relatedWindow != 0 && window.generation() != ShareGeneration::First) {
        if (const QRect area = desktop::windowGeometry(relatedWindow); !area.isNull())
            position = {area.center().x(), area.top() + KLiteStyle::dpiScaledInt(180)};
    }
    KToastManager::instance()->showToast(type, text, window.dialog(), qMax(durationMs, 0), Qt::Tool,
                                         offset, position,
                                         window.generation() == ShareGeneration::Newest);
}

QString errorToastText(const QJsonObject &message, ShareGeneration generation)
{
    const QJsonValue data = message["trigger"]["data"];
    const bool isNewest = generation == ShareGeneration::Newest;

    if (isNewest && data["fromTypeFile"].toBool())
        return Texts::tr("Forms are not supported yet");
    if (data["canNotSendFile"].toBool())
        return Texts::tr("Creator close download");
    if (isNewest && data["canNotDownloadFile"].toBool())
        return Texts::tr("You do not have download permission for this document");
    if (message["secureFile"].toBool())
        return Texts::tr("Security doc cannot be download");
    if (message["userAcl"]["read"].toInt() == 0)
        return Texts::tr("File close read");
    if (KCloudModuleUtil::isRadareSuffix(
            QFileInfo(message["fileInfo"]["fname"].toString()).suffix()))
        return Texts::tr(
            "Unable to download and send this file due to file security policy restrictions");
    return Texts::tr("This format file does not support send");
}

KLiteContentDlg *showNetworkErrorDialog(QWidget *window)
{
    KLiteContentDlg *dialog =
        createMessage(window->parentWidget(), KLiteContentDlg::NoIcon, Texts::tr("Network error"),
                      Texts::tr("Due to network problems, the collaboration cannot be enabled. "
                                "Please check network settings."));
    dialog->setCustomFrameSize(KLiteStyle::dpiScaledSize(340, 180));
    dialog->show();
    return dialog;
}

void showStopCollaborationFailure(QWidget *window, const QString &text)
{
    createMessage(mainWindowAbove(window), KLiteContentDlg::WarningIcon,
                  Texts::tr("stop collaboration failed"), text)
        ->show();
}

void hideToggleModeLoadingMask(QWidget *window)
{
    if (KLiteMainWindow *mainWindow = mainWindowAbove(window)) {
        QMetaObject::invokeMethod(mainWindow, "showToggleModeLoadingMask", Qt::QueuedConnection,
                                  Q_ARG(bool, false));
    }
}

void notifyWebPageLoadFinished(ShareWindowContext &window, const QJsonObject &message)
{
    QObject *receiver = window.receiverObject();
    if (receiver && message["page"] == "Page_PersonalCollaborationWeb") {
        QMetaObject::invokeMethod(receiver, "onShareWindowWebPageLoadFinished",
                                  Q_ARG(KLiteMainWindow *, mainWindowAbove(window.dialog())));
    }
}
