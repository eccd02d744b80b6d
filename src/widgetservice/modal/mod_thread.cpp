#include "widgetservice/modal/mod_thread.h"

KModQThread::KModQThread(QObject *parent)
    : QThread(parent)
{
    connect(this, &QThread::finished, this, &KModQThread::onClearThread);
}

void KModQThread::onClearThread()
{
    deleteLater();
}
