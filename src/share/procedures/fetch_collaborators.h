#pragma once

#include "share/procedures/procedure_base.h"

// Lists those collaborators of a link whose picture is cached, and orders the others' pictures.
// These arrive later, by KZephUtil::signal_UserThumbnailLoaded.
class KNuvShareFetchCollaborators : public KNuvShareProcedureBase
{
    Q_OBJECT

public:
    explicit KNuvShareFetchCollaborators(QObject *parent = nullptr);

protected:
    bool checkParam() override;
    void doProcedure() override;

private slots:
    void slot_getCollaborators(bool ok, const QString &requestId, const ZephIpcResult &result);

private:
    static void fetchUserThumbnails(const QMap<QString, QString> &avatarsById);

    QString m_linkId;
};
