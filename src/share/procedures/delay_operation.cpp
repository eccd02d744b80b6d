#include "share/procedures/delay_operation.h"

KNuvShareDelayOpeartion::KNuvShareDelayOpeartion(QObject *parent)
    : KNuvShareProcedureBase("DelayOperation", parent)
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, &KNuvShareDelayOpeartion::slot_timeOut);
}

bool KNuvShareDelayOpeartion::checkParam()
{
    m_delayTime = m_params.value("delayTime").toInt();
    return require(m_delayTime >= 0, "delay time is not valid");
}

void KNuvShareDelayOpeartion::doProcedure()
{
    m_timer.start(m_delayTime);
}

void KNuvShareDelayOpeartion::slot_timeOut()
{
    finishProcedure(true, m_out);
}
