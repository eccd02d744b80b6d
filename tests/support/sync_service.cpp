/*
 * Runs nuvsyncd as a child process and drives it from a test over its local socket. What a test
 * changes in the running service goes through call(), which sends one "control." request and waits
 * for the reply; the fault methods narrow down to setFault(), the pushes to push(). What the
 * service received is read back from the profile's records through journal(), on which methods(),
 * calls() and payloads() are built. m_clearedRequests is the number of records at the front that
 * journal() leaves out.
 */
#include "support/sync_service.h"

#include <desktop/file_lock.h>
#include <ozmlite/app/cloud_svr_proxy.h>
#include <ozmlite/app/core_application.h>
#include <pelo/presence.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QLocalSocket>

using namespace nuv::zeph;

namespace {

constexpr int limitMs = 30000;

QString jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Encoded structures are arbitrary bytes, while the arguments of call() are text, so they travel
// as base64.
QString base64(const apache::thrift::TBase &structure)
{
    return QByteArray::fromStdString(encode(structure)).toBase64();
}

// Judged by the lock in the runtime directory, not by m_process, so it tells when the service has
// got as far as taking its lock.
bool isRunning()
{
    return desktop::FileLock::isHeld(pelo::profile::runtimePath(runningLockName));
}

} // namespace

SyncService::SyncService(StartMode mode)
{
    pelo::joinProfile();
    configureHost("syncService/recordRequests", true);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (mode == Started)
        start();
}

SyncService::~SyncService()
{
    EXPECT_FALSE(m_shouldBeRunning && m_process.waitForFinished(0)) << "The sync service died.";
    m_process.kill();
    m_process.waitForFinished(limitMs);
}

void SyncService::start()
{
    m_process.start(programPath("nuvsyncd"), QStringList());
    // ASSERT_TRUE returns from start() on failure, so the flag stays false and the proxy is left
    // alone.
    ASSERT_TRUE(waitForStart(m_process, isRunning)) << "The sync service did not start.";
    m_shouldBeRunning = true;
    if (KCloudSvrProxy *proxy = KCoreApplication::getCloudSvrProxy())
        proxy->ensureService();
}

void SyncService::kill()
{
    // Cleared before the process ends, so that the destructor does not count this end as a
    // failure.
    m_shouldBeRunning = false;
    m_process.kill();
    m_process.waitForFinished(limitMs);
}

QString SyncService::addFile(const QJsonObject &fields, const QByteArray &content)
{
    // A size given by the test wins over the real one, so a record can disagree with its content.
    // With the default content, "content", and no size, the record gets 7.
    QJsonObject sized = fields;
    if (!sized.contains("size"))
        sized["size"] = content.size();
    // The service makes the record first and names the path for its content; the test then writes
    // the bytes there itself.
    const Texts file = call("control.putFile", {{"fields", jsonText(sized)}});
    writeFile(file["contentPath"], content);
    return file["id"];
}

void SyncService::updateFile(const QString &id, const QJsonObject &fields)
{
    // The id replaces any in the fields. Unlike addFile(), this neither fills in a size nor writes
    // content.
    QJsonObject identified = fields;
    identified["id"] = id;
    call("control.putFile", {{"fields", jsonText(identified)}});
}

void SyncService::addGroup(const QJsonObject &fields)
{
    call("control.putGroup", {{"fields", jsonText(fields)}});
}

QJsonObject SyncService::file(const QString &id)
{
    return QJsonDocument::fromJson(call("control.getFile", {{"id", id}})["fields"].toUtf8())
        .object();
}

QByteArray SyncService::fileContent(const QString &id)
{
    return readFile(call("control.getFile", {{"id", id}})["contentPath"]);
}

// Uses a new connection for each call, so the fixed frame id "1" cannot clash with another
// request. Blocks until the reply comes; limitMs bounds each wait for bytes, not the whole call.
// Failures are reported to GoogleTest and give an empty map, so callers that look up a key then
// get an empty text.
SyncService::Texts SyncService::call(const QString &method, const Texts &arguments)
{
    ZephIpcArg request;
    request.nameSpace = controlNameSpace;
    request.method = method.toStdString();
    request.argMap = toStringMap(arguments);

    QLocalSocket socket;
    socket.connectToServer(pelo::profile::runtimePath(socketName));
    if (socket.waitForConnected(limitMs)) {
        socket.write(toFrame("1", genericMethod, encode(request)));
        // Kept across reads, since a frame may arrive in pieces and one read may hold several.
        FrameReader reader;
        while (socket.waitForReadyRead(limitMs)) {
            for (const Message &message : reader.feed(socket.readAll())) {
                const auto result = decode<ZephIpcResult>(message.payload);
                // A message without an id does not answer this request, so the wait goes on.
                if (message.id.empty())
                    continue;
                EXPECT_TRUE(result) << "The sync service has no method " << request.method;
                return result ? toQMap(result->answer) : Texts();
            }
        }
    }
    ADD_FAILURE() << "The sync service did not answer " << request.method;
    return {};
}

QStringList SyncService::methods()
{
    QStringList names;
    for (const QJsonObject &request : journal())
        names.append(request["method"].toString());
    return names;
}

int SyncService::count(const QString &method)
{
    return methods().count(method);
}

bool SyncService::waitFor(const QString &method, int times)
{
    return waitUntil([&] { return count(method) >= times; });
}

// Only records with "arguments" are taken, so the list can be shorter than count() for the same
// method.
QList<QJsonObject> SyncService::calls(const QString &method)
{
    QList<QJsonObject> arguments;
    for (const QJsonObject &request : journal()) {
        if (request["method"] == method && request.contains("arguments"))
            arguments.append(request["arguments"].toObject());
    }
    return arguments;
}

void SyncService::clearRequests()
{
    // journal() has already left out the cleared records, so its size is added, not assigned: with
    // 5 records of which 2 were cleared, it returns 3, and the mark moves to 5. The records
    // themselves stay.
    m_clearedRequests += journal().size();
}

void SyncService::fail(const QString &method, int times)
{
    setFault(method, "fail", times);
}

void SyncService::refuse(const QString &method, const QString &result, const QString &message,
                         int state, int times)
{
    setFault(method, "refuse", times,
             {{"result", result}, {"msg", message}, {"state", QString::number(state)}});
}

void SyncService::garble(const QString &method, int times)
{
    setFault(method, "garble", times);
}

void SyncService::respond(const QString &method, const QJsonObject &response, int times)
{
    answer(method, {{"response", jsonText(response)}}, stateSuccess, times);
}

void SyncService::answer(const QString &method, const Texts &answer, int state, int times)
{
    ZephIpcResult reply;
    reply.state = state;
    reply.answer = toStringMap(answer);
    answerWith(method, reply, times);
}

void SyncService::answerWith(const QString &method, const apache::thrift::TBase &reply, int times)
{
    setFault(method, "answer", times, {{"reply", base64(reply)}});
}

void SyncService::delay(const QString &method, int milliseconds, int times)
{
    setFault(method, "delay", times, {{"delayMs", QString::number(milliseconds)}});
}

void SyncService::stall(const QString &method, int times)
{
    setFault(method, "stall", times);
}

void SyncService::restore(const QString &method)
{
    call("control.clearFault", {{"method", method}});
}

// Looks through the links in /proc/PID/fd for one whose target is exactly this path, then reads
// the first line of the matching fdinfo file: "pos:" followed by 4096 gives 4096. The path must
// therefore be absolute and free of symbolic links. With several descriptors on the file, the
// first one listed counts.
std::optional<qint64> SyncService::readOffset(const QString &path) const
{
    const QString process = "/proc/" + QString::number(processId());
    QDirIterator descriptors(process + "/fd", QDir::Files | QDir::System);
    while (descriptors.hasNext()) {
        if (QFile::symLinkTarget(descriptors.next()) != path)
            continue;
        QFile info(process + "/fdinfo/" + descriptors.fileName());
        if (!info.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray position = info.readLine();
        if (position.startsWith("pos:"))
            return position.mid(4).trimmed().toLongLong();
    }
    return std::nullopt;
}

void SyncService::holdTransfers(bool hold)
{
    call("control.holdTransfers", {{"hold", hold ? "true" : "false"}});
}

void SyncService::failTransfers(int errorCode, const QString &tips)
{
    call("control.failTransfers", {{"errorCode", QString::number(errorCode)}, {"tips", tips}});
}

void SyncService::pushAction(const QString &type, const QJsonObject &data, const char *channel)
{
    pushActionText(type, jsonText(data).toUtf8(), channel);
}

void SyncService::pushActionText(const QString &type, const QByteArray &text, const char *channel)
{
    // The text goes as it is on defaultActionsPush and as base64 on other channels: "{}" is sent
    // as "{}" or as "e30=". The names are compared by their characters, not by pointer.
    const bool isPlain = qstrcmp(channel, defaultActionsPush) == 0;
    ActionsMap map;
    map.entries = toStringMap({{"type", type}, {"data", isPlain ? text : text.toBase64()}});
    push(channel, map);
}

void SyncService::push(const char *name, const apache::thrift::TBase &payload)
{
    call("control.push", {{"name", name}, {"payload", base64(payload)}});
}

// The counterpart of calls() for requests recorded with a "payload": undoes the base64 and leaves
// the decoding to requests().
std::vector<std::string> SyncService::payloads(const QString &method)
{
    std::vector<std::string> found;
    for (const QJsonObject &request : journal()) {
        if (request["method"] == method && request.contains("payload")) {
            const QByteArray encoded = request["payload"].toString().toLatin1();
            found.push_back(QByteArray::fromBase64(encoded).toStdString());
        }
    }
    return found;
}

// While the service is stopped the ping is left out, as it would only add a failure; the records
// can still be read.
QList<QJsonObject> SyncService::journal()
{
    // Once this is answered, the service has read what this thread sent before.
    if (isRunning())
        call("control.ping", {});
    return pelo::profile::records("requests").mid(m_clearedRequests);
}

void SyncService::setFault(const QString &method, const QString &kind, int times, Texts details)
{
    // The common keys are merged into the kind's own details, so a delay of 50 ms sends "delayMs"
    // beside "method", "kind" and "times".
    details.insert({{"method", method}, {"kind", kind}, {"times", QString::number(times)}});
    call("control.setFault", details);
}
