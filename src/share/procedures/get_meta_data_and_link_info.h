#pragma once

#include "share/procedures/meta_data_base.h"

// Builds the share pages' data from a file's metadata and its link, fetched in one request.
class KNuvShareGetMetaDataAndLinkInfo : public KNuvShareMetaDataBase
{
    Q_OBJECT

public:
    explicit KNuvShareGetMetaDataAndLinkInfo(QObject *parent = nullptr);

protected:
    void doProcedure() override;

private slots:
    void slot_getMetaDataAndLinkInfo(bool ok, const QString &requestId,
                                     const ZephIpcResult &result);
};
