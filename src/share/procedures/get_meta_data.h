#pragma once

#include "share/procedures/meta_data_base.h"

// Builds the share pages' data from a file's metadata.
class KNuvShareGetMetaData : public KNuvShareMetaDataBase
{
    Q_OBJECT

public:
    explicit KNuvShareGetMetaData(QObject *parent = nullptr);

protected:
    void doProcedure() override;

private slots:
    void slot_getMetaData(bool ok, const QString &requestId, const ZephIpcResult &result);
};
