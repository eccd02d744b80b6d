#pragma once

#include "share/procedures/procedure_base.h"

// Checks that a local document can be sent as a file, and reports where it is.
class KNuvShareSendFile : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareSendFile(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private:
    void sendLocalFile();

    QString m_localPath;
    bool m_hasCloudIds = false;
};
