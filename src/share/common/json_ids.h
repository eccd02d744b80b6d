#pragma once

#include <QJsonValue>
#include <QVariant>

namespace KNuvShare {

// The server sends an id as a number or as a text. Empty for any other value.
inline QString idText(const QJsonValue &id)
{
    if (!id.isDouble())
        return id.toString();
    // Only the variant has all 64 bits. Above the signed range, the parser has kept a double.
    const QVariant number = id.toVariant();
    return number.type() == QVariant::Double ? QString::number(id.toDouble(), 'f', 0)
                                             : number.toString();
}

// As idText, but a missing id reads as "0".
inline QString idTextOrZero(const QJsonValue &id)
{
    const QString text = idText(id);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace KNuvShare
