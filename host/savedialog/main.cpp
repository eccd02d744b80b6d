// The sync service's save dialog. Its one argument is a JSON object (see SaveDialog). It writes its
// events to the service as JSON lines, comes to the front for each line it reads, and ends with its
// input.

#include "savedialog/save_dialog.h"

#include <desktop/foreign_window.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <cstdio>

namespace {

void report(const QJsonObject &event)
{
    std::puts(QJsonDocument(event).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// The name of a modal connection begins with the id of the window that it blocks.
void centreOverParent(QWidget &dialog, const QString &connectName)
{
    const QRect parent = desktop::windowGeometry(connectName.section('~', 0, 0).toUInt());
    dialog.adjustSize();
    if (!parent.isNull())
        dialog.move(parent.center() / dialog.devicePixelRatioF() - dialog.rect().center());
}

} // namespace

int main(int argc, char **argv)
{
    if (!pelo::profile::activate().isEmpty())
        return 1;
    QApplication application(argc, argv);
    const QJsonObject parameters =
        QJsonDocument::fromJson(QApplication::arguments().value(1).toUtf8()).object();

    SaveDialog dialog(parameters);
    QObject::connect(&dialog, &QDialog::finished, &QApplication::quit);
    QObject::connect(&dialog, &SaveDialog::activated, [] { report({{"event", "activated"}}); });
    QObject::connect(&dialog, &SaveDialog::saveRequested, [](const QString &fileName) {
        report({{"event", "save"}, {"fileName", fileName}});
    });

    QFile input;
    input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier inputNotifier(input.handle(), QSocketNotifier::Read);
    QObject::connect(&inputNotifier, &QSocketNotifier::activated, &dialog, [&] {
        if (input.readLine().isEmpty())
            QApplication::quit();
        else
            desktop::switchToWindow(dialog.winId());
    });

    centreOverParent(dialog, parameters["connectName"].toString());
    dialog.show();
    report({{"event", "shown"}, {"windowId", qint64(dialog.winId())}});
    return QApplication::exec();
}
