// modal_peer NAME: shows a window as the client of the modal connection NAME and prints its id.
// F4 closes the window, which gives the result "ok" and ends the program.
// modal_peer --serve: prints the name of a new modal connection, then its result, and ends.

#include "widgetservice/modal/window_modal.h"

#include <pelo/profile.h>

#include <QApplication>
#include <QLineEdit>
#include <QShortcut>

namespace {

void printLine(const QString &text)
{
    std::puts(qPrintable(text));
    std::fflush(stdout);
}

int serve()
{
    QLineEdit window;
    window.show();
    QObject::connect(&window, &QLineEdit::textChanged, [](const QString &result) {
        printLine(result);
        QApplication::quit();
    });
    QString name;
    KWindowModal::instance()->startServer(&window, name, &window, "setText", 30000, false, true);
    printLine(name);
    return QApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || !pelo::profile::activate().isEmpty())
        return 2;
    QApplication application(argc, argv);
    if (qstrcmp(argv[1], "--serve") == 0)
        return serve();

    QWidget window;
    window.setGeometry(300, 300, 200, 100);
    KWindowModal::instance()->startClient(
        &window, argv[1], [] { return "ok"; }, 3000, true);
    new QShortcut(Qt::Key_F4, &window, SLOT(close()));
    window.show();

    printLine(QString::number(window.winId()));
    return QApplication::exec();
}
