#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// The profile is the one folder that holds everything a run touches. Processes of one profile find
// each other; those of two profiles never do. All functions may be called from any thread.
namespace pelo::profile {

// Makes `directory` the profile of this process and of those it starts, creating it with working
// defaults when it is missing. Every program calls this first. Without a directory, the inherited
// profile ($NUV_PROFILE) or the user's default one is taken. Returns what is wrong, or nothing: a
// profile that others may change, or one whose files the host reads are links or another
// account's, is refused before anything of it is read.
[[nodiscard]] QString activate(const QString &directory = {});

QString directory();
QString path(const QString &relativePath);

// Whether the path lies below the profile, where only the user may read or enter what is made.
bool holds(const QString &path);
// Creates the folder and those above it that are missing, with their final mode whatever the
// umask: those below the profile only the user may enter, and others nobody else may write. False
// when the folder is not there afterwards.
bool makeFolder(const QString &folder);
// Lets only the user read and write a file below the profile; other files are left as they are.
// For files that others than the host layer create, such as those of QSettings.
void keepPrivate(const QString &filePath);

// A short text that differs for every profile of every user, for names in shared namespaces.
QString key();

// A path for a socket or lock, short enough for either, private to this user and profile.
QString runtimePath(const QString &name);

// The value at a "/"-separated path of host.json, as the file stands now. What the file leaves out
// comes from default_host.json.
QJsonValue value(const QString &keyPath);
// Every value of host.json as value() gives them: while the file stays as it was, the same shared
// object, so comparing two is cheap.
QJsonObject allValues();
bool setValue(const QString &keyPath, const QJsonValue &value);

// While one lives on a thread, the values read there are those of host.json as it stood at the
// first read under it, or at this process's last change of the file: one piece of work, such as a
// request that the sync service carries out, sees one configuration and looks at the file once.
class ConfigurationHold
{
public:
    ConfigurationHold();
    ~ConfigurationHold();

private:
    Q_DISABLE_COPY_MOVE(ConfigurationHold)
};

// Journals are the files NAME.jsonl, to which every process appends one object a line. False when
// the line could not be written whole. Each keeps its newest lines, some 16 MB, whole: its older
// part is moved to NAME.jsonl.1, in place of the part there before.
bool appendRecord(const QString &journal, const QJsonObject &record);
// For a writer that spells out its own objects: LINE is one JSON object and its newline.
bool appendLine(const QString &journal, const QByteArray &line);
// Appends TEXT to LINE as a JSON string, quoted and escaped.
void appendJsonString(QByteArray &line, const QString &text);
// Oldest first, the older part included; with every line that this process has handed to the
// journals' writer (pelo/log_writer.h), such as its log lines and usage events.
QList<QJsonObject> records(const QString &journal);

// Appends a line of the host layer to the journal "log": `module`, `pid`, `text` and `time`, soon
// after (pelo/log_writer.h), and at once for a process that reads its journal. Where the log
// cannot be written, as on a full disk, the line goes to standard error.
void log(const QString &module, const QString &text);

} // namespace pelo::profile
