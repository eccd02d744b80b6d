/*
 * Copies text maps between Thrift's and Qt's types, as UTF-8 both ways.
 */
#include "zeph/types.h"

namespace nuv::zeph {

QMap<QString, QString> toQMap(const StringMap &map)
{
    QMap<QString, QString> result;
    // Invalid UTF-8 turns into replacement characters, so keys that differ only there merge and
    // the last wins.
    for (const auto &[key, value] : map)
        result.insert(QString::fromStdString(key), QString::fromStdString(value));
    return result;
}

StringMap toStringMap(const QMap<QString, QString> &map)
{
    StringMap result;
    // A QMap iterator dereferences to the value alone, hence key().
    for (auto it = map.begin(); it != map.end(); ++it)
        result.emplace(it.key().toStdString(), it->toStdString());
    return result;
}

} // namespace nuv::zeph
