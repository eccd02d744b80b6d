#pragma once

#include <QThread>

// The thread of one message handler. It deletes itself once it has finished.
class KModQThread : public QThread
{
    Q_OBJECT

public:
    explicit KModQThread(QObject *parent = nullptr);

private:
    void onClearThread();
};
