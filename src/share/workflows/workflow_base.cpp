#include "share/workflows/workflow_base.h"

#include "core/conversions.h"
#include "core/log.h"
#include "share/common/share_source.h"
#include "share/procedures/procedure_interface.h"

#include <QTimer>

using KNuvShare::enumToString;

namespace {

constexpr int waitingTimeMs = 500;

} // namespace

KNuvShareWorkFlowBase::KNuvShareWorkFlowBase(ShareEnum::PageWorkFlow kind, QObject *parent)
    : QObject(parent)
{
    setObjectName(enumToString(kind));
}

KNuvShareWorkFlowBase::~KNuvShareWorkFlowBase()
{
    for (const auto &interface : std::as_const(m_interfaces)) {
        if (interface)
            interface->stopProcedure();
    }
}

bool KNuvShareWorkFlowBase::run(const QJsonObject &params)
{
    m_params = params;
    m_params["workFlow"] = objectName();
    m_requestedAction = params["action"];
    restart();
    return true;
}

void KNuvShareWorkFlowBase::restart()
{
    // Every step overwrites "action". Inserting an undefined value removes the key.
    m_params.insert("action", m_requestedAction);
    m_context = {};
    doWorkFlow();
}

void KNuvShareWorkFlowBase::startProcedure(ShareEnum::LogicAction step,
                                           const ResultHandler &handler)
{
    QPointer<KNuvShareProcedureInterface> &interface = m_interfaces[step];
    if (!interface) {
        interface = new KNuvShareProcedureInterface(this);
        connect(interface, &KNuvShareProcedureInterface::sig_procedureFinished, this, handler);
    }
    m_params["action"] = enumToString(step);
    interface->start(m_params);
}

void KNuvShareWorkFlowBase::startForwardedStep(ShareEnum::LogicAction step)
{
    startStep(step, &KNuvShareWorkFlowBase::forwardResult);
}

void KNuvShareWorkFlowBase::takeResult(const QString &result)
{
    m_out = KCloudModuleUtil::stringToJsonObject(result);
    recordLastContext(m_out);
}

void KNuvShareWorkFlowBase::forwardResult(bool ok, const QString &result)
{
    takeResult(result);
    emit sig_dataChanged(ok, m_out);
}

void KNuvShareWorkFlowBase::recordLastContext(const QJsonObject &data)
{
    LOG_SHARE("%1:%2", objectName(), data);
}

void KNuvShareWorkFlowBase::reportCollaborationResult()
{
    emit sig_dcInfoReport("collaborationResult", {}, {},
                          {{"result", "success"},
                           {"errormessage", ""},
                           {"stage", "interface_complete"},
                           {"source", enumToString(KNuvShare::currentShareSource())}});
}

void KNuvShareWorkFlowBase::startWaitingTimer(const std::function<void()> &onTimeout)
{
    if (!m_waitingTimer) {
        m_waitingTimer = new QTimer(this);
        m_waitingTimer->setSingleShot(true);
        connect(m_waitingTimer, &QTimer::timeout, this, onTimeout);
    }
    m_waitingTimer->start(waitingTimeMs);
}

void KNuvShareWorkFlowBase::stopWaitingTimer()
{
    if (m_waitingTimer)
        m_waitingTimer->stop();
}

bool KNuvShareWorkFlowBase::isWaitingTimerActive() const
{
    return m_waitingTimer && m_waitingTimer->isActive();
}
