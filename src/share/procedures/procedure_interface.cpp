/*
 * Turns a JSON request into a procedure picked from a table, runs it away from the caller's thread
 * and relays its result. start() first lets the procedure answer on the spot, then offers it to
 * the shared worker thread, and falls back to a private thread when that is refused. Results come
 * back through a queued connection to slot_procedureFinished, which passes them on and then stops
 * the private thread if the result belongs to it. m_privateThread doubles as the busy flag: while
 * it is set, start() refuses, whereas procedures on the shared thread do not block a further
 * start.
 */
#include "share/procedures/procedure_interface.h"

#include "core/conversions.h"
#include "share/procedures/cancel_share_link.h"
#include "share/procedures/check_certification.h"
#include "share/procedures/delay_operation.h"
#include "share/procedures/enable_share_link.h"
#include "share/procedures/fetch_collaborators.h"
#include "share/procedures/fetch_share_base_info.h"
#include "share/procedures/fetch_share_permissions.h"
#include "share/procedures/get_collaborators_count.h"
#include "share/procedures/get_collaborators_online_count.h"
#include "share/procedures/get_meta_data.h"
#include "share/procedures/get_meta_data_and_link_info.h"
#include "share/procedures/get_share_link_info.h"
#include "share/procedures/make_share_upload.h"
#include "share/procedures/prepare_share_checkout.h"
#include "share/procedures/procedure_work_thread_manager.h"
#include "share/procedures/send_colla_real_file_logic.h"
#include "share/procedures/send_file.h"
#include "share/procedures/set_permission.h"
#include "share/procedures/stop_collaboration.h"
#include "share/procedures/thread_stop.h"
#include "zephclient/zeph_util.h"

#include <memory>

using namespace KCloudModuleUtil;

namespace {

constexpr int privateThreadExitWaitMs = 500;

// Gives each procedure type a factory of the same signature, so that the table can hold plain
// function pointers. No parent is passed, because Qt refuses to move an object with a parent to
// another thread.
template<typename Procedure>
KNuvShareProcedureBase *create()
{
    return new Procedure;
}

// An action needs an entry here to be startable; without one, createProcedure returns null and
// start() returns false.
constexpr std::pair<ShareEnum::LogicAction, KNuvShareProcedureBase *(*)()> factories[] = {
    {ShareEnum::CheckCertification, create<KNuvShareCheckCertification>},
    {ShareEnum::PrepareShareCheckout, create<KNuvSharePrepareShareCheckout>},
    {ShareEnum::FetchShareBaseInfo, create<KNuvShareFetchShareBaseInfo>},
    {ShareEnum::FetchCollaborators, create<KNuvShareFetchCollaborators>},
    {ShareEnum::SetPermission, create<KNuvShareSetPermission>},
    {ShareEnum::FetchSharePermissions, create<KNuvShareFetchSharePermissions>},
    {ShareEnum::MakeShareUpload, create<KNuvShareMakeShareUpload>},
    {ShareEnum::EnableShareLink, create<KNuvShareEnableShareLink>},
    {ShareEnum::SendFile, create<KNuvShareSendFile>},
    {ShareEnum::SendCollaRealFileLogic, create<KNuvShareSendCollaRealFileLogic>},
    {ShareEnum::CancelShareLink, create<KNuvShareCancelShareLink>},
    {ShareEnum::GetMetaData, create<KNuvShareGetMetaData>},
    {ShareEnum::GetShareLinkInfo, create<KNuvShareGetShareLinkInfo>},
    {ShareEnum::ShareStopCollaboration, create<KNuvShareStopCollaboration>},
    {ShareEnum::GetCollaboratorsCount, create<KNuvShareGetCollaboratorsCount>},
    {ShareEnum::GetCollaboratorsOnlineCount, create<KNuvShareGeCollaboratorsOnlineCount>},
    {ShareEnum::DelayOperation, create<KNuvShareDelayOpeartion>},
    {ShareEnum::GetMetaDataAndLinkInfo, create<KNuvShareGetMetaDataAndLinkInfo>},
};

} // namespace

KNuvShareProcedureInterface::KNuvShareProcedureInterface(QObject *parent)
    : QObject(parent)
{
    // Made here, so that it and the host's proxy are not first made on a worker thread.
    KZephUtil::instance();
}

KNuvShareProcedureInterface::~KNuvShareProcedureInterface()
{
    // Not stopProcedure(), which would emit sig_exitProcedure from an object that is being
    // destroyed.
    stopPrivateThread();
}

KNuvShareProcedureBase *KNuvShareProcedureInterface::createProcedure(int logicAction)
{
    for (const auto &[action, factory] : factories) {
        if (action == logicAction)
            return factory();
    }
    return nullptr;
}

bool KNuvShareProcedureInterface::start(const QJsonObject &params)
{
    if (m_privateThread)
        return false;
    // The unique_ptr owns the procedure until a thread takes it over, so both early returns below
    // delete it.
    std::unique_ptr<KNuvShareProcedureBase> created(createProcedure(
        KNuvShare::stringToEnum<ShareEnum::LogicAction>(params["action"].toString())));
    if (!created)
        return false;

    // Queued although both objects still live on the same thread here: a result given inside
    // tryFinishSynchronously then reaches the receiver only after start() has returned.
    connect(created.get(), &KNuvShareProcedureBase::sig_procedureFinished, this,
            &KNuvShareProcedureInterface::slot_procedureFinished, Qt::QueuedConnection);
    const QString paramText = jsonObjectToString(params);
    // On true the procedure dies with this scope. Its result is already waiting in this object's
    // event queue, and Qt delivers it even though the sender is gone.
    if (created->tryFinishSynchronously(paramText))
        return true;

    KNuvShareProcedureBase *procedure = created.release();
    // The parameters have to be in place before the procedure is posted, since the worker may
    // begin with startRun at once.
    procedure->setParam(qStringToStdString(paramText));
    if (!KNuvShareProcedureWorkThreadManager::instance()->postProcedure(procedure))
        runOnPrivateThread(procedure);
    return true;
}

void KNuvShareProcedureInterface::runOnPrivateThread(KNuvShareProcedureBase *procedure)
{
    // Remembered so that slot_procedureFinished can tell this run's result from that of a
    // procedure on the shared thread.
    m_procedure = procedure;
    m_privateThread = new QThread;
    m_privateThread->setObjectName(procedure->objectName());
    // QThread emits started before its event loop runs; queued, startRun waits for that loop and
    // runs on the procedure's thread.
    connect(m_privateThread, &QThread::started, procedure, &KNuvShareProcedureBase::startRun,
            Qt::QueuedConnection);
    // Deleted on its own thread, as that ends: only there can its timers stop.
    connect(m_privateThread, &QThread::finished, procedure, &QObject::deleteLater);
    // Moving comes before starting, or startRun could be queued to the caller's thread instead.
    procedure->moveToThread(m_privateThread);
    m_privateThread->start();
}

void KNuvShareProcedureInterface::slot_procedureFinished(bool ok, std::string result)
{
    const QPointer<QObject> self(this);
    // Taken before the emit, as the receiver may stop or start procedures. For a result from the
    // shared thread this is null; if a private thread has come into use by the time of the check
    // below, the two differ and that thread runs on.
    const QPointer<QThread> finishedThread = sender() == m_procedure ? m_privateThread : nullptr;
    emit sig_procedureFinished(ok, stdStringToQString(result));
    // An earlier run's result must not end a procedure that has been started since.
    if (self && m_privateThread == finishedThread)
        stopProcedure();
}

void KNuvShareProcedureInterface::stopProcedure()
{
    // This also follows a normal end, because slot_procedureFinished calls stopProcedure() after
    // relaying the result.
    emit sig_exitProcedure();
    stopPrivateThread();
}

void KNuvShareProcedureInterface::stopPrivateThread()
{
    m_procedure = nullptr;
    // The member is cleared before the thread is stopped, so a repeated call finds nothing to do
    // and start() is possible again.
    if (QThread *thread = std::exchange(m_privateThread, nullptr))
        stopAndDeleteThread(thread, privateThreadExitWaitMs, LateThread::LetEnd);
}
