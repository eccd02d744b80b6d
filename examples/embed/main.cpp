// Opens the module's test window, closes it after a second, and prints its close result.

#include <knuvcloudmodule/widgets_proxy.h>
#include <knuvhost/stand_in_host.h>

#include <QApplication>
#include <QJsonDocument>
#include <QTimer>

using namespace KNuvCloudWidgetsGlobalDef;

int main(int argc, char **argv)
{
    if (const QString problem = knuvhost::prepare(); !problem.isEmpty())
        qFatal("%s", qUtf8Printable(problem));
    QApplication application(argc, argv);
    if (const QString problem = knuvhost::start(); !problem.isEmpty())
        qWarning("%s", qUtf8Printable(problem));

    const std::unique_ptr<KNuvCloudWidgetsProxy> proxy(CreateNuvCloudWidgetsProxy("example"));
    proxy->registerHandleWidgetCloseResultFunc([](auto, auto, auto, const QJsonObject &result) {
        std::puts(QJsonDocument(result).toJson(QJsonDocument::Compact).constData());
        QApplication::quit();
    });

    ShowWidgetArg request;
    request.widgetType = WidgetTypeDef::KNuvCloudWidgetType_TestWindow;
    proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request);
    QTimer::singleShot(1000, [&] { proxy->closeAllWidgets(WidgetProcessMode_InProcess); });
    return QApplication::exec();
}
