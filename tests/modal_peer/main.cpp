// modal_peer NAME: shows a window as the client of the modal connection NAME and prints its id.
// Closing the window gives the result "ok" and ends the program.

#include "widgetservice/modal/window_modal.h"

#include <pelo/profile.h>

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    if (argc != 2 || !pelo::profile::activate().isEmpty())
        return 2;
    QApplication application(argc, argv);

    QWidget window;
    window.setGeometry(300, 300, 200, 100);
    KWindowModal::instance()->startClient(
        &window, argv[1], [] { return "ok"; }, 3000, true);
    window.show();

    std::printf("%llu\n", window.winId());
    std::fflush(stdout);
    return QApplication::exec();
}
