// claimant_peer CALLERTYPE [before-claim]: a process of the widget service that shows the test
// type's requests of other processes, and stops itself (SIGSTOP) at one step of doing so: by
// default as it builds the window of a request whose claim was granted, before it announces that
// window; with "before-claim", when it is asked whether it may show a request, before it claims
// it. It prints "ready" once the server knows its proxy and "shown ID" for each window that it
// shows; a line "close" on its input closes its windows.

#include "widgetservice/module_wiring.h"
#include "widgetservice/widget_base.h"

#include <knuvcloudmodule/widgets_proxy.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

bool stopBeforeClaim = false;

void printLine(const QString &text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

class PeerWindow : public KNuvCloudWidgetBase<QDialog>
{
public:
    PeerWindow(QWidget *parent, const QVariantMap &args)
        : KNuvCloudWidgetBase(parent, args)
    {
        if (!stopBeforeClaim)
            ::raise(SIGSTOP);
        setAttribute(Qt::WA_DeleteOnClose);
        resize(120, 80);
    }

protected:
    void handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &) override {}

    void showEvent(QShowEvent *event) override
    {
        KNuvCloudWidgetBase::showEvent(event);
        printLine("shown " + getWidgetProperty().WidgetId);
    }

    void closeEvent(QCloseEvent *event) override
    {
        setCloseResult({{"value", "peer"}});
        KNuvCloudWidgetBase::closeEvent(event);
    }
};

std::vector<WindowClass> peerWindows()
{
    return {{WidgetTypeDef::KNuvCloudWidgetType_TestWindow, newCreator<PeerWindow>}};
}

// An answer that comes at once is not the server's: there is no connection yet.
void printReadyOnceConnected(KNuvCloudWidgetsProxy &proxy)
{
    auto returned = std::make_shared<bool>(false);
    proxy.getIsExistWidget(
        WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
        KNuvCloudWidgetsGlobalDef::WidgetProcessMode_ViaServer, [&proxy, returned](bool) {
            if (*returned)
                return printLine("ready");
            QTimer::singleShot(10, qApp, [&proxy] { printReadyOnceConnected(proxy); });
        });
    *returned = true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || !pelo::profile::activate().isEmpty())
        return 2;
    stopBeforeClaim = argc == 3 && qstrcmp(argv[2], "before-claim") == 0;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    KNuvCloudWidgetsProxy proxy(argv[1], ModuleWiring{peerWindows});
    proxy.registerQueryCanShowWidgetFunc([](auto &&...) {
        if (stopBeforeClaim)
            ::raise(SIGSTOP);
        return true;
    });
    printReadyOnceConnected(proxy);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char line[64] = {};
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (got <= 0) {
            input.setEnabled(false);
            return QApplication::quit();
        }
        if (QByteArray(line).startsWith("close")) {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (dynamic_cast<PeerWindow *>(window))
                    window->close();
            }
        }
    });
    return QApplication::exec();
}
