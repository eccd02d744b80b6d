#pragma once

#include "share/procedures/procedure_base.h"

#include <QTimer>

// Succeeds after "delayTime" milliseconds.
class KNuvShareDelayOpeartion : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareDelayOpeartion(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_timeOut();

private:
    int m_delayTime = 0;
    QTimer m_timer{this};
};
