#pragma once

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>
#include <memory>

struct KFpccombItem
{
    enum Type { None = -1, Bool, Number, Text, Object, Array };

    Type type = None;
    bool boolValue = false;
    double numberValue = 0;
    QString textValue;
    // How far a number may be from an integer and still count as one.
    double tolerance = 1e-9;
    QMap<QString, std::shared_ptr<const KFpccombItem>> members;
    QVector<std::shared_ptr<const KFpccombItem>> elements;
};

using KFpccombItemPtr = std::shared_ptr<const KFpccombItem>;

struct KFpccombModule
{
    qint64 id = 0;
    // An item that holds no value is null.
    QMap<QString, KFpccombItemPtr> items;
    // The same items as JSON.
    QJsonObject config;
};

using KFpccombModulePtr = std::shared_ptr<const KFpccombModule>;

struct KFpccombData
{
    // A module may be null.
    QVector<KFpccombModulePtr> modules;
};

using KFpccombDataPtr = std::shared_ptr<const KFpccombData>;

// The client of the config center, which delivers projects of configuration items by group and
// project number. It has no data until it is ready. Usable from any thread.
class KFpccomb : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 defaultGroup = 60;

    // Null when the host has no config center.
    static KFpccomb *getInstance();
    KFpccomb();

    // Null for an unknown project.
    KFpccombDataPtr getData(qint64 group, qint64 projectId) const;
    KFpccombDataPtr getData(qint64 projectId) const;
    QJsonObject getMostApplicableGroupConfig(qint64 group, qint64 projectId) const;

    bool hasInitFinished(qint64 group) const;
    // Calls back once, on the context's thread, when the group is ready.
    void subscribeProjectInit(qint64 group, QObject *context,
                              std::function<void(int group, bool ok)> callback);

    // `slot` is a SLOT() that takes the group and the project that changed, both as qint64.
    void addWatch(qint64 group, qint64 projectId, QObject *receiver, const char *slot);
    void removeWatch(qint64 group, qint64 projectId, QObject *receiver, const char *slot);

    static QString i18nFieldName(const QString &key);
    // Empty when the text has no translation into the language of the user interface.
    QString translateContext(const QString &text, int projectType, const QString &context) const;
    void setI18nCacheToConfigCenter(const QString &text, int projectType);

signals:
    void configurationChanged();

private:
    struct Watch
    {
        qint64 group;
        qint64 projectId;
        QPointer<QObject> receiver;
        QByteArray slot;
        QJsonValue seen;
    };

    void checkConfiguration();

    QMutex m_mutex;
    QList<Watch> m_watches;
};
