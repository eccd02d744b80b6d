#pragma once

#include "share/procedures/procedure_base.h"
#include "share/procedures/share_requests.h"

// What the two procedures that ask for a file's metadata have in common.
class KNuvShareMetaDataBase : public KNuvShareProcedureBase
{
protected:
    using KNuvShareProcedureBase::KNuvShareProcedureBase;

    bool checkParam() override;

    // Whether the pages' data can be built from the reply. When not, the procedure has finished.
    // The web page gets the response under `webDataKey`.
    bool acceptReply(const ServiceReply &reply, const QString &webDataKey);

    KNuvShare::MetaDataQuery m_query;

private:
    bool m_provideWebData = false;
};
