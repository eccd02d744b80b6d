/*
 * Opens the send-file window as a host would, through the widgets proxy, and reads back what it
 * shows and hands on. open() finds the window among the process's top-level widgets and keeps it
 * in window, which button(), handedFile() and progressPage() dereference, so a window must have
 * been opened first.
 */
#include "sendfile/send_file_fixture.h"

#include "core/widgets/toast_manager.h"

#include <ozmlite/widgets/lite_style.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

void SendFileTest::TearDown()
{
    proxy.reset();
    delete window;
}

void SendFileTest::open(const QVariantMap &arguments)
{
    if (!proxy) {
        // Made once and kept, so the results of all requests in a test gather in closeResults.
        proxy.reset(CreateNuvCloudWidgetsProxy("test"));
        proxy->registerHandleWidgetCloseResultFunc(
            [this](auto, const QString &, const QJsonObject &, const QJsonObject &result) {
                closeResults += result;
            });
    }
    KNuvCloudWidgetsProxy::ShowWidgetArg request;
    request.widgetType = WidgetTypeDef::KNuvCloudWidgetType_SendFileWindow;
    request.extMap = arguments;
    proxy->showWidget(nullptr, KNuvCloudWidgetsGlobalDef::WidgetProcessMode_InProcess, request);

    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *shown = qobject_cast<KSendFileWindow *>(widget); shown && shown->isVisible())
            window = shown;
    }
    // An exception ends the test, where a fatal assertion would only leave open().
    if (!window)
        throw std::runtime_error("No window has opened.");
}

void SendFileTest::openLocal(const QString &path, const QString &entrance)
{
    open({{"fileName", QFileInfo(path).fileName()},
          {"filePath", path},
          {"fileSize", 7},
          {"entrance", entrance}});
}

void SendFileTest::openCloudOnly(const QString &name, const QString &fileId)
{
    open({{"fileName", name}, {"fileId", fileId}, {"groupId", "20"}});
}

QAbstractButton *SendFileTest::button(const QString &name) const
{
    // Hidden buttons are found too, so null means that no button has the name.
    for (QAbstractButton *each : window->findChildren<QAbstractButton *>()) {
        if (each->property(KLiteUi::Prop_QtSpyName) == "KSendFileWindow_" + name)
            return each;
    }
    return nullptr;
}

QString SendFileTest::handedFile() const
{
    // The text displaces files from an earlier call, so an empty result means that this click put
    // none there.
    QApplication::clipboard()->setText("nothing");
    button("copyFile")->click();
    return QApplication::clipboard()->mimeData()->urls().value(0).toLocalFile();
}

bool SendFileTest::handsOn(const QString &path) const
{
    // The existence test comes first, so the copy button is not clicked until the file is there.
    return waitUntil([&] { return QFile::exists(path) && handedFile() == path; });
}

QWidget *SendFileTest::progressPage() const
{
    QWidget *page = window->findChild<QWidget *>("progress");
    return page && page->isVisible() ? page : nullptr;
}

QString SendFileTest::toastText()
{
    const KNuvCloudModuleToast *toast = KToastManager::instance()->currentToast();
    return toast ? toast->defaultText() : QString();
}
