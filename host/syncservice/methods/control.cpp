// How tests seed the store, read it, and make the service misbehave.

#include "syncservice/record_json.h"
#include "syncservice/service.h"

#include <QJsonDocument>

namespace syncservice {
namespace {

// Missing or malformed JSON gives an empty object and no error, so the callers then go on with
// their defaults.
QJsonValue fieldsOf(const Arguments &arguments)
{
    return QJsonDocument::fromJson(arguments["fields"].toUtf8()).object();
}

// Payloads travel as Base64 because arguments are text. Characters outside its alphabet are
// skipped, so bad input gives wrong bytes and not a failure.
std::string bytesOf(const QString &base64)
{
    return QByteArray::fromBase64(base64.toLatin1()).toStdString();
}

Answer putFile(Service &service, const Arguments &arguments)
{
    CloudStore &store = service.store();
    const QJsonValue fields = fieldsOf(arguments);
    std::optional<CloudFile> file = store.find(fields["id"].toString());
    // An id that is unknown or left out starts from a new file, over which the given fields are
    // then read.
    if (!file)
        file = store.newFile("plan.docx");
    Json<CloudFile>::read(fields, *file);
    return {{"id", store.put(*file).id}, {"contentPath", CloudStore::contentPath(file->id)}};
}

Answer getFile(Service &service, const Arguments &arguments)
{
    const CloudFile file = service.store().file(arguments["id"]);
    return {{"fields", jsonText(Json<CloudFile>::write(file).toObject())},
            {"contentPath", CloudStore::contentPath(file.id)}};
}

Answer putGroup(Service &service, const Arguments &arguments)
{
    const QJsonValue fields = fieldsOf(arguments);
    // Without an id, the personal group is changed.
    CloudGroup group = service.store().group(fields["id"].toString(personalGroupId));
    Json<CloudGroup>::read(fields, group);
    service.store().put(group);
    return {};
}

// The times must be given: a missing value becomes 0, and Faults::take() passes over such a fault.
// A negative number keeps it until cleared.
Answer setFault(Service &service, const Arguments &arguments)
{
    static const QMap<QString, Fault::Kind> kinds = {
        {"fail", Fault::Fail},   {"garble", Fault::Garble}, {"answer", Fault::Answer},
        {"delay", Fault::Delay}, {"stall", Fault::Stall},
    };
    // The map is const, so looking up a word that it lacks adds nothing and yields the first kind,
    // Fail. That also covers "refuse" until it is replaced below.
    Fault fault{kinds[arguments["kind"]], arguments["times"].toInt(), arguments["delayMs"].toInt(),
                bytesOf(arguments["reply"])};
    // Not a kind of its own: it becomes a ready answer that holds an encoded refusal, in place of
    // any "reply" given. The times and the delay still apply.
    if (arguments["kind"] == "refuse") {
        const Refusal refusal{arguments["result"], arguments["msg"], arguments["state"].toInt()};
        fault.kind = Fault::Answer;
        fault.reply = nuv::zeph::encode(refusal.toReply());
    }
    service.faults().set(arguments["method"], fault);
    return {};
}

Answer clearFault(Service &service, const Arguments &arguments)
{
    service.faults().clear(arguments["method"]);
    return {};
}

Answer holdTransfers(Service &service, const Arguments &arguments)
{
    // Any value but "true" ends the hold.
    service.transfers().setHeld(arguments["hold"] == "true");
    return {};
}

Answer failTransfers(Service &service, const Arguments &arguments)
{
    // Loops over its own copy of the list, so fail() may change the transfers meanwhile. It is
    // called for each transfer, whatever its state.
    const QList<Transfer> transfers = service.transfers().all();
    for (const Transfer &transfer : transfers)
        service.transfers().fail(transfer.id, arguments["errorCode"].toInt(), arguments["tips"]);
    return {};
}

Answer push(Service &service, const Arguments &arguments)
{
    service.server().push(arguments["name"].toStdString(), bytesOf(arguments["payload"]));
    return {};
}

Answer ping(Service &, const Arguments &)
{
    return {};
}

const Methods methods = {
    {"control.putFile", putFile},
    {"control.getFile", getFile},
    {"control.putGroup", putGroup},
    {"control.setFault", setFault},
    {"control.clearFault", clearFault},
    {"control.holdTransfers", holdTransfers},
    {"control.failTransfers", failTransfers},
    {"control.push", push},
    {"control.ping", ping},
};

} // namespace
} // namespace syncservice
