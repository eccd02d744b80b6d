#pragma once

#include "syncservice/batches.h"
#include "syncservice/cloud_store.h"
#include "syncservice/faults.h"
#include "syncservice/method_table.h"
#include "syncservice/server.h"
#include "syncservice/thumbnails.h"
#include "syncservice/transfer_notices.h"
#include "syncservice/transfers.h"

#include <ozmlite/app/cloud_user_info.h>

namespace syncservice {

// What the methods work with.
class Service : public QObject
{
public:
    // Refuses while nobody is signed in.
    KCloudUserInfo user() const;
    // From "syncService/offline" in host.json.
    bool isOffline() const;
    // The store as a user's request reaches it: refuses while signed out or offline.
    CloudStore &cloud();
    CloudStore &store() { return m_store; }

    Transfers &transfers() { return m_transfers; }
    Batches &batches() { return m_batches; }
    TransferNotices &notices() { return m_notices; }
    Server &server() { return m_server; }
    Faults &faults() { return m_faults; }
    Thumbnails &thumbnails() { return m_thumbnails; }

private:
    Server m_server;
    Faults m_faults;
    CloudStore m_store;
    Transfers m_transfers{m_store};
    TransferNotices m_notices{m_transfers, m_server};
    Batches m_batches;
    // Last, so that its thread is done before the rest goes.
    Thumbnails m_thumbnails;
};

} // namespace syncservice
