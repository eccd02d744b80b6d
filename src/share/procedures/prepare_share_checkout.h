#pragma once

#include "share/procedures/procedure_base.h"

// Finds the cloud identity of the document to be shared: in the parameters, at once, or else by
// asking the sync service about its local path.
class KNuvSharePrepareShareCheckout : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvSharePrepareShareCheckout(QObject *parent = nullptr);

    bool tryFinishSynchronously(const QString &paramText) override;

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getMetaDataInfoByFilePath(bool ok, const QString &requestId,
                                        const ZephIpcResult &result);

private:
    void askForMetaData();

    QString m_fileId;
    QString m_localPath;
};
