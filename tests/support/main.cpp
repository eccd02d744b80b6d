#include "support/private_desktop.h"
#include "support/sandbox.h"
#include "support/warnings.h"

#include <ozmlite/web/web_engine.h>

#include <QApplication>

#include <gmock/gmock.h>

#include <optional>

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const Sandbox sandbox;
    std::optional<PrivateDesktop> desktop;
    if (GTEST_FLAG_GET(filter).find("OnDesktop") != std::string::npos)
        desktop.emplace();

    ozmlite::prepareWebEngine();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    failOnQtWarnings();
    const int result = RUN_ALL_TESTS();
    qInstallMessageHandler(nullptr);

    // Singletons stop their threads and sockets at about-to-quit, which only an event loop emits.
    QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    QApplication::exec();
    return result;
}
