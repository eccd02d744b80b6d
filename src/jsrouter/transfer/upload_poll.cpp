#include "jsrouter/transfer/upload_poll.h"

#include "core/host_state.h"
#include "core/log.h"
#include "zephclient/service_call.h"
#include "zephclient/zeph_util.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace JsEnvirionment {
namespace {

// Replies that did not come in time, in a row, before the uploads in progress are given up.
constexpr int failedRepliesTolerated = 5;

struct TaskReport
{
    // What every report to the page holds.
    QJsonObject object;
    QString state;
    QString percent;
    QString sha1;
    QString fileId;

    QJsonObject with(const QVariantMap &more) const
    {
        QJsonObject result = object;
        for (auto it = more.begin(); it != more.end(); ++it)
            result[it.key()] = it->toJsonValue();
        return result;
    }
};

// The entry KEY is "state/percent/taskId", and KEY_result "x|group|parent|src|size|sha1|fileid".
std::optional<TaskReport> readTask(const QString &key, const QMap<QString, QString> &entries)
{
    // The source is a path, and holds the separator as often as the key does.
    const int sourceParts = key.count('|') + 1;
    const QStringList result = entries.value(key + "_result").split('|');
    const QStringList tail = result.mid(3 + sourceParts);
    if (tail.size() < 3)
        return std::nullopt;

    QStringList state = entries.value(key).split('/');
    if (state.size() > 3)
        state.clear();
    const QJsonObject object{
        {"src", result.mid(3, sourceParts).join('|')},
        {"uploadTo", QJsonObject{{"groupid", result[1]}, {"parentid", result[2]}}},
        {"size", tail[0]},
        {"taskId", state.value(2)},
    };
    return TaskReport{object, state.value(0), state.value(1), tail[1], tail[2]};
}

} // namespace

void UploadPoll::addUploadTaskKeys(const QStringList &files)
{
    for (const QString &path : files) {
        QString key = path;
        for (int number = 1; m_keys.contains(key); ++number)
            key = path + '&' + QString::number(number);
        m_keys << key;
    }
}

void UploadPoll::addFolderUploadTaskKeys(const QString &folderPath)
{
    QDirIterator files(folderPath, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        addUploadTaskKeys({QFileInfo(files.next()).absoluteFilePath()});
}

int UploadPoll::forget()
{
    stop();
    const int inProgress = m_inProgress.size();
    for (auto it = m_askedKeys.keyBegin(); it != m_askedKeys.keyEnd(); ++it)
        m_forgottenRequests << *it;
    m_keys.clear();
    m_askedKeys.clear();
    m_inProgress.clear();
    m_reportedSuccesses.clear();
    m_failedReplies = 0;
    return inProgress;
}

void UploadPoll::ask()
{
    const QString requestId =
        sendRequest("getBatchUploadFileListState", QStringList{m_keys.values().join('|')}, this,
                    "slot_getBatchUploadFileListState");
    if (!requestId.isNull())
        m_askedKeys.insert(requestId, m_keys);
}

void UploadPoll::slot_getBatchUploadFileListState(bool ok, const QString &requestId,
                                                  const KRpcResponse &response)
{
    if (m_forgottenRequests.remove(requestId))
        return;
    const QSet<QString> asked = m_askedKeys.take(requestId);
    QJsonArray queued;
    QJsonArray failed;
    QJsonArray success;
    for (const QString &key : qAsConst(m_keys)) {
        const std::optional<TaskReport> task = readTask(key, response.values);
        if (!task)
            continue;
        if (task->state.contains("ok")) {
            if (!m_reportedSuccesses.contains(key))
                success << task->with({{"sha1", task->sha1}, {"fileid", task->fileId}});
            m_reportedSuccesses << key;
            m_inProgress.remove(key);
        } else if (task->state.contains("fail")) {
            failed << task->with({{"result", "Failed"}, {"msg", "Failed to Upload"}});
            m_inProgress.remove(key);
        } else if (task->state.contains("stop")) {
            // Pages know this spelling. A stopped task may resume, so one that was under way
            // keeps the poll going, and its page hears of it on every reply until it ends.
            failed << task->with({{"result", "Stop"}, {"msg", "Stop to Uoload"}});
        } else if (task->state.contains("uploading")) {
            queued << task->with({{"percent", task->percent}});
            m_inProgress.insert(key, task->object);
        } else if (task->state.contains("queue")) {
            queued << task->with({{"percent", 0}});
            m_inProgress.insert(key, task->object);
        }
    }
    // The service's transfers end with it, and no later reply would tell of them. One that runs
    // but answers no poll within the deadline, several times over, tells of nothing either.
    m_failedReplies = ok ? 0 : m_failedReplies + 1;
    const bool isGone = !ok && !KZephUtil::instance()->isZephProcessRunning();
    if ((isGone || m_failedReplies > failedRepliesTolerated) && !m_inProgress.isEmpty()) {
        LOG_CLASS("the sync service %1, so %2 uploads in progress are reported failed",
                  isGone ? "has gone" : "answers no poll", m_inProgress.size());
        for (QJsonObject &task : m_inProgress) {
            task.insert("result", "Failed");
            task.insert("msg", "Failed to Upload");
            failed << task;
        }
        m_inProgress.clear();
    }
    // So that the page's next upload finds it.
    if (isGone)
        KCloudModuleUtil::ensureZephProcessRunning();

    QJsonObject event{{"failed", failed}, {"success", success}};
    if (m_inProgress.isEmpty() && asked.contains(m_keys)) {
        stop();
        m_failedReplies = 0;
        m_keys.clear();
        m_askedKeys.clear();
        m_reportedSuccesses.clear();
    } else {
        event["queued"] = queued;
    }
    emit reported(QJsonDocument(event).toJson());
}

} // namespace JsEnvirionment
