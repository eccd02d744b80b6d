/*
 * Maps a method's name, paired with whether it is inner, to a wrapper that leads from request to
 * encoded reply. Methods objects fill the table, find() looks an entry up, and run() calls its
 * wrapper and turns a Refusal thrown inside into a reply. An entry has to be registered before
 * find() can return it.
 */
#include "syncservice/method_table.h"

#include <QJsonDocument>

namespace syncservice {
namespace {

using namespace nuv::zeph;

std::map<std::pair<QString, bool>, Method> &table()
{
    // Created on first use, so that a Methods object initialised statically in another source file
    // finds the table ready, whatever the order of initialisation.
    static std::map<std::pair<QString, bool>, Method> methods;
    return methods;
}

std::string encodeAnswer(const Answer &answer)
{
    ZephIpcResult reply;
    reply.answer = toStringMap(answer);
    return encode(reply);
}

} // namespace

// The wrapper keeps the pointer and not a copy of the text, so the name must outlive the table, as
// a string literal does.
Method::Method(const char *name, Answer (*handler)(Service &, const Arguments &))
    : m_name(name)
    , m_isInner(true)
    , m_run([handler, name](Service &service, const std::string &payload) {
        return encodeAnswer(handler(service, toQMap(read<ZephIpcArg>(payload, name).argMap)));
    })
    , m_runInner([handler](Service &service, const ZephIpcArg &request) {
        return encodeAnswer(handler(service, toQMap(request.argMap)));
    })
{
}

// Leaves m_runInner empty, so such a method can only be run from an encoded payload.
Method::Method(const char *name, Answer (*handler)(Service &, const QStringList &))
    : m_name(name)
    , m_run([handler, name](Service &service, const std::string &payload) {
        const auto list = read<StringList>(payload, name);
        QStringList arguments;
        for (const std::string &item : list.items)
            arguments.append(text(item));
        return encodeAnswer(handler(service, arguments));
    })
{
}

const Method *Method::find(const QString &name, bool isInner)
{
    const auto found = table().find({name, isInner});
    return found == table().end() ? nullptr : &found->second;
}

std::string Method::run(Service &service, const std::string &payload) const
{
    try {
        return m_run(service, payload);
    } catch (const Refusal &refusal) {
        return encode(refusal.toReply());
    }
}

std::string Method::run(Service &service, const ZephIpcArg &request) const
{
    try {
        return m_runInner(service, request);
    } catch (const Refusal &refusal) {
        return encode(refusal.toReply());
    }
}

Methods::Methods(std::initializer_list<Method> methods)
{
    for (const Method &method : methods) {
        // An existing entry is not replaced: a second method with the same name and kind ends the
        // process at registration.
        if (!table().try_emplace({method.m_name, method.m_isInner}, method).second)
            qFatal("The method %s is defined twice.", qUtf8Printable(method.m_name));
    }
}

Answer respond(QJsonObject response)
{
    // Set last, so it replaces any "result" that the caller put in the object.
    response["result"] = "ok";
    return {{"response", jsonText(response)}};
}

QString jsonText(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject toJson(const Arguments &arguments)
{
    QJsonObject object;
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        object.insert(it.key(), *it);
    return object;
}

} // namespace syncservice
