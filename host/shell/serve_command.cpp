#include "shell/serve_command.h"

#include "shell/output.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <iostream>

using namespace KNuvCloudWidgetsGlobalDef;

namespace shell {
namespace {

constexpr int serverLimitMs = 10000;
constexpr int serverRetryMs = 10;

void printError(const QString &message, const QJsonObject &command = {})
{
    QJsonObject event{{"event", "error"}, {"message", message}};
    // The command that failed, as far as it can be told.
    if (const QString op = command["op"].toString(); !op.isEmpty()) {
        event["op"] = op;
        event["message"] = op + ": " + message;
    }
    printJson(event);
}

struct FieldKind
{
    QJsonValue::Type type;
    const char *description;
};

// What a command's fields take, with the kind that an error names.
const QMap<QString, FieldKind> &fieldKinds()
{
    static const QMap<QString, FieldKind> kinds = {
        {"remote", {QJsonValue::Bool, "true or false"}},
        {"modality", {QJsonValue::Double, "a number: 1 modal, 2 modeless, 3 refused"}},
        {"independence",
         {QJsonValue::Double, "a number: 0 always new, 1 reuse, 2 reuse on equal fields"}},
        {"byCaller", {QJsonValue::Bool, "true or false"}},
        {"args", {QJsonValue::Object, "a JSON object"}},
        {"fields", {QJsonValue::Array, "a list of texts"}},
        {"ext", {QJsonValue::Object, "a JSON object"}},
    };
    return kinds;
}

// What is wrong with a field that the command has with the wrong kind of value, or nothing.
QString findMistypedField(const QJsonObject &command)
{
    for (auto it = command.begin(); it != command.end(); ++it) {
        const auto kind = fieldKinds().find(it.key());
        if (kind != fieldKinds().end() && it->type() != kind->type)
            return QString("\"%1\" takes %2").arg(it.key(), kind->description);
    }
    return {};
}

Request readRequest(const QJsonObject &command)
{
    Request request;
    request.remote = command["remote"].toBool();
    ShowWidgetArg &arg = request.arg;
    arg.widgetType = parseWidgetType(command["type"].toVariant().toString())
                         .value_or(WidgetTypeDef::KNuvCloudWidgetType_None);
    arg.widgetModality = command["modality"].toInt(arg.widgetModality);
    arg.widgetIndependenceMode = command["independence"].toInt(arg.widgetIndependenceMode);
    arg.handleResultByCaller = command["byCaller"].toBool();
    arg.widgetArgs = command["args"].toObject();
    arg.widgetCharacteristicFieldList = command["fields"].toVariant().toStringList();
    arg.extMap = command["ext"].toObject().toVariantMap();
    return request;
}

} // namespace

ServeCommand::ServeCommand(Proxy &proxy)
    : m_proxy(proxy)
    , m_serverDeadline(serverLimitMs)
    , m_inbox(std::make_shared<Inbox>())
{
    m_inbox->command = this;
}

ServeCommand::~ServeCommand()
{
    const std::lock_guard lock(m_inbox->mutex);
    m_inbox->command = nullptr;
}

int ServeCommand::run()
{
    m_proxy.registerHandleWidgetCloseResultFunc([](Proxy::WidgetType type, const QString &id,
                                                   const QJsonObject &, const QJsonObject &result) {
        printJson({{"event", "closed"}, {"type", type}, {"id", id}, {"result", result}});
    });
    QTimer::singleShot(0, this, &ServeCommand::waitForServer);

    const int exitCode = QApplication::exec();
    // A signal can end the loop while the reader still waits for a line that may never come. It
    // holds the inbox, not this object, so it may outlive us until the process ends.
    if (m_reader.joinable())
        m_inputEnded ? m_reader.join() : m_reader.detach();
    return exitCode;
}

// "ready" means that the server knows our proxy. A question is answered at once while there is no
// connection; any later answer has come after the one to the proxy's registration.
void ServeCommand::waitForServer()
{
    const auto returned = std::make_shared<bool>(false);
    m_proxy.getIsExistWidget(WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
                             WidgetProcessMode_ViaServer, [this, returned](bool) {
                                 if (*returned || m_serverDeadline.hasExpired())
                                     return begin();
                                 QTimer::singleShot(serverRetryMs, this,
                                                    &ServeCommand::waitForServer);
                             });
    *returned = true;
}

void ServeCommand::begin()
{
    printJson({{"event", "ready"}});
    m_reader = std::thread(&ServeCommand::readInput, m_inbox);
}

void ServeCommand::readInput(std::shared_ptr<Inbox> inbox)
{
    // The lock keeps the command alive while a call to it is being posted.
    const auto post = [&inbox](auto &&call) {
        const std::lock_guard lock(inbox->mutex);
        if (ServeCommand *command = inbox->command)
            QMetaObject::invokeMethod(command, [command, call] { call(command); });
        return inbox->command != nullptr;
    };

    std::cin.tie(nullptr);
    for (std::string line; std::getline(std::cin, line);) {
        if (!post([line](ServeCommand *command) {
                command->execute(QByteArray::fromStdString(line));
            }))
            return;
    }
    post([](ServeCommand *command) {
        command->m_inputEnded = true;
        command->quitIfDone();
    });
}

// A modal show returns only when its window closes; later commands run inside its event loop.
void ServeCommand::execute(const QByteArray &line)
{
    if (line.trimmed().isEmpty())
        return;
    const QJsonDocument document = QJsonDocument::fromJson(line);
    if (!document.isObject())
        return printError("a command is a JSON object on one line");

    const QJsonObject command = document.object();
    if (const QString problem = findMistypedField(command); !problem.isEmpty())
        return printError(problem, command);

    const QString op = command["op"].toString();
    const Request request = readRequest(command);
    if (op == "closeAll")
        return m_proxy.closeAllWidgets(request.mode());
    if (!QStringList{"show", "create", "exists", "close"}.contains(op))
        return printError(QString("unknown op \"%1\"").arg(op));
    if (!isWidgetTypeValid(request.arg.widgetType))
        return printError("\"type\" is not the number or name of a widget type", command);

    if (op == "exists")
        reportExistence(request);
    else if (op == "close")
        m_proxy.closeWidget(request.arg.widgetType, request.mode());
    else
        show(request, op == "create");
}

void ServeCommand::show(const Request &request, bool createOnly)
{
    const QString op = createOnly ? "create" : "show";
    const QString id = createOnly ? m_proxy.createWidget(nullptr, request.mode(), request.arg)
                                  : m_proxy.showWidget(nullptr, request.mode(), request.arg);
    if (id.isEmpty())
        return printError("the module opened no window", {{"op", op}});
    printJson({{"event", "shown"}, {"id", id}});
}

void ServeCommand::reportExistence(const Request &request)
{
    const Proxy::WidgetType type = request.arg.widgetType;
    ++m_openQuestions;
    m_proxy.getIsExistWidget(type, request.mode(), [this, type](bool exists) {
        printJson({{"event", "exists"}, {"type", type}, {"value", exists}});
        --m_openQuestions;
        quitIfDone();
    });
}

// The windows close inside the event loop, so that the results of those shown for other processes
// reach the server; it answers the question once it has taken them.
void ServeCommand::quitIfDone()
{
    if (!m_inputEnded || m_openQuestions > 0 || std::exchange(m_ending, true))
        return;
    m_proxy.closeAllWidgets(WidgetProcessMode_InProcess);
    m_proxy.getIsExistWidget(WidgetTypeDef::KNuvCloudWidgetType_TestWindow,
                             WidgetProcessMode_ViaServer, [](bool) { QApplication::quit(); });
}

} // namespace shell
