#include "share/procedures/prepare_share_checkout.h"

#include "zephclient/service_call.h"
#include "zephclient/service_start.h"

KNuvSharePrepareShareCheckout::KNuvSharePrepareShareCheckout(QObject *parent)
    : KNuvShareProcedureBase("PrepareShareCheckout", parent)
{
}

bool KNuvSharePrepareShareCheckout::tryFinishSynchronously(const QString &paramText)
{
    if (acceptParams(paramText) && !m_fileId.isEmpty())
        doProcedure();
    return isFinished();
}

bool KNuvSharePrepareShareCheckout::checkParam()
{
    m_fileId = textParam("fileId");
    m_localPath = textParam("localPath");
    return require(!m_fileId.isEmpty() || !m_localPath.isEmpty(),
                   "param error, fileId or localPath empty");
}

void KNuvSharePrepareShareCheckout::doProcedure()
{
    echoResetPageSize();
    if (!m_fileId.isEmpty()) {
        m_out["fileId"] = m_fileId;
        finishProcedure(true, m_out);
    } else {
        // A service that has gone stays gone until someone starts it, and no document known by its
        // path alone could be shared until then.
        whenZephProcessRunning(this, [this](bool running) {
            if (running)
                return askForMetaData();
            setError("Zephdesk service is not running.");
            // Without a word the share switch would stay on with nothing shared. The toast turns
            // it off, and it is there to be pressed again, which asks for a start once more.
            setNetworkErrorToast();
            finishProcedure(false, m_out);
        });
    }
}

void KNuvSharePrepareShareCheckout::askForMetaData()
{
    callServiceOrFail("getMetaDataInfoByFilePath", {{"filePath", m_localPath}}, this,
                      "slot_getMetaDataInfoByFilePath");
}

void KNuvSharePrepareShareCheckout::slot_getMetaDataInfoByFilePath(bool ok, const QString &,
                                                                   const ZephIpcResult &result)
{
    const ServiceReply reply(ok, result);
    if (!reply.succeeded()) {
        setError("getMetaDataInfoByFilePath fail");
        setNetworkErrorToast();
        return finishProcedure(false, m_out);
    }

    if (reply.contains("groupId"))
        m_out["groupId"] = reply.value("groupId");
    if (reply.value("fileId").toLongLong() > 0) {
        m_out["fileId"] = reply.value("fileId");
        m_out["newFile"] = false;
    } else {
        m_out["localPath"] = m_localPath;
    }
    finishProcedure(true, m_out);
}
