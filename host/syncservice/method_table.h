#pragma once

#include "syncservice/refusal.h"

#include <zeph/wire.h>

#include <QJsonObject>

#include <functional>

// The service's methods. A file in methods/ holds the handlers of one topic and registers them:
//
//     const Methods methods = {{"getFileInfoV5", getFileInfo}, {"getGroupInfo", getGroupInfo}};
//
// A handler's signature says what kind of method it is, and it may throw a Refusal.
namespace syncservice {

class Service;

using Arguments = QMap<QString, QString>;
using Answer = QMap<QString, QString>;

class Method
{
public:
    // The inner method of a "zephIpcCall".
    Method(const char *name, Answer (*handler)(Service &, const Arguments &));

    // A method that takes a list of texts.
    Method(const char *name, Answer (*handler)(Service &, const QStringList &));

    // A method with structures of its own. Its result may be void.
    template<typename Result, typename Argument>
    Method(const char *name, Result (*handler)(Service &, const Argument &))
        : m_name(name)
        , m_run([handler, name](Service &service, const std::string &payload) {
            if constexpr (std::is_void_v<Result>) {
                handler(service, read<Argument>(payload, name));
                return nuv::zeph::encode(ZephIpcResult());
            } else {
                return nuv::zeph::encode(handler(service, read<Argument>(payload, name)));
            }
        })
    {
    }

    // Null when there is none. Inner and outer methods have separate names.
    static const Method *find(const QString &name, bool isInner);

    // From the encoded argument to the encoded reply. An inner method is given the "zephIpcCall"
    // that the dispatcher has read already, rather than read it again.
    std::string run(Service &service, const std::string &payload) const;
    std::string run(Service &service, const nuv::zeph::ZephIpcArg &request) const;

private:
    friend struct Methods;

    // `method` names the request in the line of one that is refused.
    template<typename Argument>
    static Argument read(const std::string &payload, const std::string &method)
    {
        if (auto argument = nuv::zeph::decode<Argument>(payload, method + " request"))
            return std::move(*argument);
        throw Refusal{"invalidArgument", "The request is malformed."};
    }

    QString m_name;
    bool m_isInner = false;
    std::function<std::string(Service &, const std::string &)> m_run;
    std::function<std::string(Service &, const nuv::zeph::ZephIpcArg &)> m_runInner;
};

struct Methods
{
    Methods(std::initializer_list<Method> methods);
};

// The answer whose "response" is this object, with "result" "ok".
Answer respond(QJsonObject response = {});

QString jsonText(const QJsonObject &object);
QJsonObject toJson(const Arguments &arguments);

inline QString text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace syncservice
