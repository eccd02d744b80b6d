/*
 * Decides whether a file may take the fourth-generation share URL, and reports the decision. The
 * reason found by refusalReason() is both the answer, where empty means allowed, and the text of
 * the event. The feature switch and the sampling rate are each read once and then hold for the
 * process.
 */
#include "core/share_url_gate.h"

#include "core/remote_config.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/core_application.h>
#include <ozmlite/app/dc_info.h>
#include <pelo/settings.h>

#include <QFileInfo>

namespace KCloudModuleUtil {
namespace {

constexpr int shareUrlProject = 57759;

KDcProbability sharePageV4UsageReportPb()
{
    // A setting that is missing or no number reads as 0. Whatever is not one of the two accepted
    // rates becomes OneInHundred.
    const auto configured = KDcProbability(
        pelo::KPluginsSettings().value("knuvcloudmodule/SharePageV4UsageReportPb").toInt());
    const bool accepted =
        configured == KDcProbability::Always || configured == KDcProbability::OneInThousand;
    return accepted ? configured : KDcProbability::OneInHundred;
}

// Empty when there is no reason to refuse.
QString refusalReason(const QJsonObject &fileInfo)
{
    // The first check that fails names the reason, so a file with neither "fileId" nor "groupId"
    // is reported for its "fileId".
    if (!KZephUtil::instance()->isPersonalAccount() || fileInfo.isEmpty())
        return "not personal account or param is empty";
    if (fileInfo["fileId"].toString().isEmpty())
        return "fileId is empty";
    if (fileInfo["groupId"].toString().isEmpty())
        return "groupId is empty";

    const QString fileName = fileInfo["fileName"].toString();
    if (fileName.isEmpty())
        return "fileName is empty";
    // The suffix is what follows the last dot: "a.tar.gz" gives "gz", and "notes" gives an empty
    // one.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return "suffix is empty";
    if (suffix.compare("dbt", Qt::CaseInsensitive) == 0)
        return "dbt not support";

    // Only a string counts: a JSON number reads as 0.
    if (fileInfo["corpid"].toString().toULongLong() != 0)
        return "corpid not 0";
    return {};
}

} // namespace

bool canUseShareUrlV4(const QJsonObject &fileInfo)
{
    // Initialised by the first call, under the language's own lock for local statics. A later
    // change in the config center is seen only by a new process.
    static const bool enabled = fpccombBoolValue(shareUrlProject, "useShareUrlV4", true);
    if (!enabled)
        return false;

    const QString reason = refusalReason(fileInfo);
    reportShareUrlV4Usage(reason.isEmpty(), reason);
    return reason.isEmpty();
}

void reportShareUrlV4Usage(bool result, const QString &reason)
{
    KDcInfoC *collector = KCoreApplication::getDcInfo();
    if (!collector)
        return;

    static const KDcProbability sampling = sharePageV4UsageReportPb();
    // Refusals are sent every time and only successes are sampled, yet "pb" carries the sampling
    // rate in both cases.
    collector->postGeneralEvent("share_file_cooperater_sharepagev4usage",
                                {{"result", result ? "1" : "0"},
                                 {"reason", reason},
                                 {"pb", QString::number(int(sampling))}},
                                0, 0, result ? sampling : KDcProbability::Always);
}

} // namespace KCloudModuleUtil
