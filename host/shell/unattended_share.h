#pragma once

#include "shell/request.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>

namespace shell {

// Does in the share dialog what a user would: turns sharing on and reads the link off the page. It
// prints that link, saves a picture of the dialog and closes it.
class UnattendedShare : public QObject
{
public:
    UnattendedShare(Proxy &proxy, const Request &request, const QString &picturePath);

    // Runs the event loop, and returns the program's exit code.
    int run();

private:
    void look();
    void turnSharingOn();
    void readLink();
    void linkShown(const QString &link);
    void pageFailed();
    void awaitPicture(const QImage &previous);
    void finish(QString problem);

    Proxy &m_proxy;
    Request m_request;
    QString m_picturePath;
    QPointer<QWidget> m_dialog;
    QTimer m_lookTimer;
    QDeadlineTimer m_deadline;
    QString m_link;
    bool m_turnedOn = false;
    // The switch that was turned on, which the dialog turns off again when sharing fails.
    QPointer<QAbstractButton> m_switch;
};

} // namespace shell
