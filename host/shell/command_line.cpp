/*
 * Turns the command line into an Invocation in two passes. parseCommandLine reads the common
 * options up to the first operand, which names the command; parseCommand then reads the rest with
 * that command's own options and hands its operand to the parse function from the commands table.
 * The same table feeds usage(), so the help follows what is accepted. Parsing steps return an
 * empty string for success and otherwise the problem, in which case the invocation may be partly
 * filled.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace shell {
namespace {

// An absent option is no problem and leaves the object as it was. For text that is no JSON object,
// such as "[1]", the object becomes empty and the returned message names the option.
QString readJsonOption(const QCommandLineParser &parser, const QString &name, QJsonObject &object)
{
    if (!parser.isSet(name))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(parser.value(name).toUtf8());
    object = document.object();
    return document.isObject() ? QString() : QString("--%1 needs a JSON object").arg(name);
}

QString parseShow(const QString &typeText, const QCommandLineParser &parser, Invocation &invocation)
{
    const auto type = parseWidgetType(typeText);
    if (!type)
        return QString("\"%1\" is not the number or name of a widget type").arg(typeText);

    Proxy::ShowWidgetArg &arg = invocation.request.arg;
    QJsonObject ext;
    // Both options are read before either result is looked at; if both are wrong, the problem with
    // --args is the one returned.
    for (const QString &problem :
         {readJsonOption(parser, "args", arg.widgetArgs), readJsonOption(parser, "ext", ext)}) {
        if (!problem.isEmpty())
            return problem;
    }
    // The router's window is empty: without an action it would never open one to see.
    if (*type == Proxy::WidgetType::KNuvCloudWidgetType_JsRouterHostWindow
        && ext["action"].toString().isEmpty()) {
        return "type 6 needs an \"action\" in --ext, such as {\"action\": \"CreateTeam\"}";
    }
    arg.widgetType = *type;
    arg.extMap = ext.toVariantMap();
    if (parser.isSet("modal"))
        arg.widgetModality = KNuvCloudWidgetsGlobalDef::Modality_Modal;
    invocation.request.remote = parser.isSet("remote");
    return {};
}

QString noSuchFile(const QString &path)
{
    return QString("there is no file \"%1\"").arg(path);
}

// Checked before the dialog opens, so that no link is shared for a picture that cannot be saved.
QString checkPicturePath(const QString &path)
{
    const QFileInfo picture(path);
    const QFileInfo folder(picture.absolutePath());
    QString problem;
    // An existing picture must itself be writable, whereas a new one needs a writable folder. For
    // "out/a.png" that folder is "out" below the current directory.
    if (path.isEmpty() || picture.isDir())
        problem = "it is no file name";
    else if (!folder.isDir())
        problem = QString("there is no folder \"%1\"").arg(folder.filePath());
    else if (picture.exists() ? !picture.isWritable() : !folder.isWritable())
        problem = "it may not be written";
    return problem.isEmpty() ? problem
                             : QString("cannot save the picture \"%1\": %2").arg(path, problem);
}

QString parseShare(const QString &path, const QCommandLineParser &parser, Invocation &invocation)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return noSuchFile(path);

    Proxy::ShowWidgetArg &arg = invocation.request.arg;
    arg.widgetType = KNuvCloudWidgetsGlobalDef::WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;
    // Procedures read "localPath"; the uploader and the exports read "filePath".
    arg.extMap = {{"pageType", "Page_OpenShare"},         {"opSource", "startpage"},
                  {"showCollaborationWeb", true},         {"fileName", file.fileName()},
                  {"localPath", file.absoluteFilePath()}, {"filePath", file.absoluteFilePath()}};
    // Without this option the action stays Show, and the same request opens the window in the
    // ordinary way.
    if (parser.isSet("unattended")) {
        invocation.action = Invocation::ShareUnattended;
        invocation.picturePath = parser.value("unattended");
        return checkPicturePath(invocation.picturePath);
    }
    return {};
}

QString parseSend(const QString &path, const QCommandLineParser &, Invocation &invocation)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return noSuchFile(path);

    Proxy::ShowWidgetArg &arg = invocation.request.arg;
    arg.widgetType = KNuvCloudWidgetsGlobalDef::WidgetTypeDef::KNuvCloudWidgetType_SendFileWindow;
    arg.extMap = {{"fileName", file.fileName()},
                  {"filePath", file.absoluteFilePath()},
                  {"fileSize", file.size()},
                  {"entrance", "comp"}};
    return {};
}

QString parseServe(const QString &, const QCommandLineParser &, Invocation &invocation)
{
    invocation.action = Invocation::Serve;
    return {};
}

struct Option
{
    QString name;
    // Empty for a switch.
    QString valueName;
};

struct Command
{
    QString name;
    // Empty for a command without one.
    QString operand;
    QList<Option> options;
    // Called once the options are parsed and the number of operands is checked; the operand is
    // empty for a command that takes none. Fills the invocation and returns the problem, or
    // nothing.
    QString (*parse)(const QString &operand, const QCommandLineParser &, Invocation &);
};

const QList<Option> commonOptions = {{"profile", "DIR"}, {"caller", "TYPE"}};

const QList<Command> commands = {
    {"share", "FILE", {{"unattended", "PICTURE"}}, parseShare},
    {"send", "FILE", {}, parseSend},
    {"show", "TYPE", {{"args", "JSON"}, {"ext", "JSON"}, {"modal", ""}, {"remote", ""}}, parseShow},
    {"serve", "", {}, parseServe},
};

void addOptions(QCommandLineParser &parser, const QList<Option> &options)
{
    // An empty value name makes the parser treat the option as a switch.
    for (const Option &option : options)
        parser.addOption(QCommandLineOption(option.name, {}, option.valueName));
}

// Gives " [--args JSON]" for an option with a value. For a switch the blank after the name is
// trimmed away, which leaves " [--modal]".
QString describe(const QList<Option> &options)
{
    QString text;
    for (const Option &option : options)
        text += QString(" [--%1]").arg((option.name + ' ' + option.valueName).trimmed());
    return text;
}

// For "share" this gives "nuvhost [--profile DIR] [--caller TYPE] share FILE [--unattended
// PICTURE]". The trim removes the blank that "serve" leaves where its operand would be.
QString synopsis(const Command &command)
{
    return QString("nuvhost%1 %2 %3%4")
        .arg(describe(commonOptions), command.name, command.operand, describe(command.options))
        .trimmed();
}

// True if the value is to follow as the next word. A word such as "--caller=x" brings its own
// value and does not match, so the word after it is still examined.
bool takesValue(const QList<Option> &options, const QString &word)
{
    return std::any_of(options.begin(), options.end(), [&](const Option &option) {
        return !option.valueName.isEmpty()
            && (word == "--" + option.name || word == '-' + option.name);
    });
}

// The parser would read a negative number as a row of one-letter options. Such a word is an
// operand, unless it is the value of the option before it.
QStringList takeNegativeNumbers(const QList<Option> &options, QStringList &words)
{
    static const QRegularExpression negativeNumber("^-[0-9]+$");
    QStringList numbers;
    // Starts at 1 because the first word is the command's name.
    for (int i = 1; i < words.size(); ++i) {
        // The parser takes what follows "--" as operands anyway.
        if (words[i] == "--")
            break;
        // Steps over the value, so that the "-5" in "--caller -5" stays with its option.
        if (takesValue(options, words[i]))
            ++i;
        else if (negativeNumber.match(words[i]).hasMatch())
            numbers.append(words.takeAt(i--));
    }
    return numbers;
}

// `words` begin with the command's name. The common options may also come after it.
QString parseCommand(const Command &command, QStringList words, Invocation &invocation)
{
    QCommandLineParser parser;
    const QList<Option> options = commonOptions + command.options;
    addOptions(parser, options);
    const QStringList negativeNumbers = takeNegativeNumbers(options, words);
    // The parser skips the first word as the program's name; here the command's name fills that
    // place.
    if (!parser.parse(words))
        return parser.errorText();

    // The numbers lose their place among the operands, which does no harm as at most one operand
    // is accepted. "show -1" thus reaches parseShow with "-1" as its type.
    const QStringList operands = parser.positionalArguments() + negativeNumbers;
    if (operands.size() != (command.operand.isEmpty() ? 0 : 1))
        return "usage: " + synopsis(command);
    // Checked with isSet, since an option missing after the command must not clear the value that
    // parseCommandLine took from before it.
    if (parser.isSet("profile"))
        invocation.profile = parser.value("profile");
    if (parser.isSet("caller"))
        invocation.callerType = parser.value("caller");
    return command.parse(operands.value(0), parser, invocation);
}

} // namespace

QString parseCommandLine(const QStringList &arguments, Invocation &invocation)
{
    QCommandLineParser parser;
    // Stops option parsing at the command's name. The command's own options are unknown to this
    // parser and would otherwise be errors; now they arrive among the positional words.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // Known to this parser only, so it has to come before the command's name.
    parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
    addOptions(parser, commonOptions);
    // The parser expects a program name in front, which the arguments lack.
    if (!parser.parse(QStringList("nuvhost") + arguments))
        return parser.errorText();
    // Comes before the check for a command, so that --help works alone; words after it are not
    // examined.
    if (parser.isSet("help")) {
        invocation.action = Invocation::Help;
        return {};
    }
    invocation.profile = parser.value("profile");
    invocation.callerType = parser.value("caller");

    const QStringList words = parser.positionalArguments();
    if (words.isEmpty())
        return "no command; see nuvhost --help";
    for (const Command &command : commands) {
        if (command.name == words.first())
            return parseCommand(command, words, invocation);
    }
    return QString("unknown command \"%1\"; see nuvhost --help").arg(words.first());
}

QString usage()
{
    QStringList lines;
    for (const Command &command : commands)
        lines.append(synopsis(command));
    lines.append("TYPE is one of: " + widgetTypeNames().join(", "));
    return lines.join('\n');
}

} // namespace shell
