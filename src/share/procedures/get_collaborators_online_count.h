#pragma once

#include "share/procedures/procedure_base.h"

// Asks how many people are working on a file right now.
class KNuvShareGeCollaboratorsOnlineCount : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareGeCollaboratorsOnlineCount(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getCollaboratorsOnlineCount(bool ok, const QString &requestId,
                                          const ZephIpcResult &result);

private:
    QString m_fileId;
    bool m_provideWebData = false;
};
