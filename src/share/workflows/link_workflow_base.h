#pragma once

#include "share/workflows/workflow_base.h"

// What the workflows that give a document its share link have in common.
class KNuvShareLinkWorkFlowBase : public KNuvShareWorkFlowBase
{
    Q_OBJECT

protected:
    using KNuvShareWorkFlowBase::KNuvShareWorkFlowBase;

    // For a document that is not in the cloud yet; the step also makes the link.
    void startMakeShareUpload();

    // Makes the result of EnableShareLink the current output, to be followed by a refresh.
    void takeLinkResult(const QString &result);
    // Whether that result names an error. A blocked account's does not: it has a page of its own.
    bool hasLinkFailed() const;
    // Emits that result. In sync-assist mode, the application that asked for the link is told.
    void emitLinkResult(bool ok);

    // These read the parameters that a step ran with.
    static bool isApplicationWaiting(const QJsonObject &in);
    static bool shouldClosePage(const QJsonObject &in);
    static void notifyApplication(const QJsonObject &in);

private:
    void slot_makeShareUploadFinished(bool ok, const QString &result);
};
