#pragma once

#include <QMap>
#include <QObject>

// One event in this many is meant to be kept by the receiving side.
enum class KDcProbability { Always = 1, OneInHundred = 100, OneInThousand = 1000 };

// Data collection. Events go to the profile's journal "events" as {"name", "params", "category",
// "flags", "probability"}, soon after, in the order in which they were posted, as the log's lines
// do (pelo/log_writer.h). Usable from any thread.
class KDcInfoC : public QObject
{
public:
    // Null when the host collects no data.
    static KDcInfoC *instance();

    void postGeneralEvent(const QString &name, const QMap<QString, QString> &params,
                          unsigned category, unsigned flags, KDcProbability probability);
};

// What identifies the installation.
class KDcInfoCDetail
{
public:
    // The distribution channel.
    static QString getMC();
    static QString getGuid();
    static QString getHdid2();
    static QString getVersion();
};
