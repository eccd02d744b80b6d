#pragma once

#include "support/fixture.h"

#include <zeph/wire.h>

#include <QProcess>

#include <optional>

// The real sync service, run for one test. Methods are named as the module names them: the inner
// method of a "zephIpcCall", or else the outer one. Every call here has taken effect on return.
//
// The account is the profile's: configureHost("account/uploadMode", "manual"), and likewise
// "signedIn", "userId", "companyId", "phoneNumber" and "verified".
class SyncService
{
public:
    using Texts = QMap<QString, QString>;
    enum StartMode { Started, Stopped };

    explicit SyncService(StartMode mode = Started);
    ~SyncService();

    // Also connects this process's proxy, so that no push is missed.
    void start();
    // With SIGKILL. Files and links outlive the service; faults and transfers do not.
    void kill();
    qint64 processId() const { return m_process.processId(); }

    // Adds a cloud file and returns its id. The fields are those of CloudFile in
    // host/syncservice/cloud_records.h, all optional: by default the user's own "plan.docx".
    //   addFile({{"id", "100"}, {"groupId", "20"}, {"link", QJsonObject{{"permission", "write"}}}})
    QString addFile(const QJsonObject &fields = {}, const QByteArray &content = "content");
    // Changes the given fields of a file that exists.
    void updateFile(const QString &id, const QJsonObject &fields);
    // Fields of CloudGroup. A group that was never added is the user's own space.
    void addGroup(const QJsonObject &fields);
    QJsonObject file(const QString &id);
    QByteArray fileContent(const QString &id);
    // Makes a generic call as another client would, unrecorded and free of faults.
    Texts call(const QString &method, const Texts &arguments);

    // The requests received so far, oldest first, also by an earlier run of the service.
    QStringList methods();
    int count(const QString &method);
    [[nodiscard]] bool waitFor(const QString &method, int times = 1);
    // The arguments of the generic calls to a method.
    QList<QJsonObject> calls(const QString &method);
    // The arguments of the typed requests; nuv::zeph::StringList for a list of texts.
    template<typename Argument>
    std::vector<Argument> requests(const QString &method)
    {
        std::vector<Argument> arguments;
        for (const std::string &payload : payloads(method))
            arguments.push_back(nuv::zeph::decode<Argument>(payload).value());
        return arguments;
    }
    void clearRequests();

    // Faults. Each replaces the method's last one, and holds until restore() or for `times`
    // requests.
    static constexpr int always = -1;
    // The reply has ok false.
    void fail(const QString &method, int times = always);
    // The state is not 0; "result" and "msg" are in the answer and in its "response".
    void refuse(const QString &method, const QString &result = "serverError",
                const QString &message = {}, int state = 1, int times = always);
    // A generic call gets state 0 and a "response" that is no JSON; a typed one, random bytes.
    void garble(const QString &method, int times = always);
    // State 0, and this as "response".
    void respond(const QString &method, const QJsonObject &response, int times = always);
    void answer(const QString &method, const Texts &answer, int state = 0, int times = always);
    // Any reply structure.
    void answerWith(const QString &method, const apache::thrift::TBase &reply, int times = always);
    void delay(const QString &method, int milliseconds, int times = always);
    // Holds requests until restore().
    void stall(const QString &method, int times = always);
    // Ends the fault, and carries out the requests it held.
    void restore(const QString &method);

    // How far the service has read a file that it has open; nothing while it has none.
    std::optional<qint64> readOffset(const QString &path) const;

    // While held, transfers are accepted but move no bytes.
    void holdTransfers(bool hold = true);
    // Ends every running transfer as failed.
    void failTransfers(int errorCode = 1, const QString &tips = {});

    // An action map {"type", "data"}, by default for signal_notifyActionsMapForReadMessage.
    void pushAction(const QString &type, const QJsonObject &data,
                    const char *channel = nuv::zeph::readMessagePush);
    // The same with any text as data, such as one that is no JSON.
    void pushActionText(const QString &type, const QByteArray &data,
                        const char *channel = nuv::zeph::readMessagePush);
    // Any push of zeph/wire.h.
    void push(const char *name, const apache::thrift::TBase &payload);

private:
    std::vector<std::string> payloads(const QString &method);
    QList<QJsonObject> journal();
    void setFault(const QString &method, const QString &kind, int times, Texts details = {});

    QProcess m_process;
    bool m_shouldBeRunning = false;
    int m_clearedRequests = 0;
};
