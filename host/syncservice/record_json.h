#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <optional>

// Converts the records of cloud_records.h, and their fields, to and from JSON.
namespace syncservice {

template<typename T>
struct Json
{
    static constexpr bool isPlain = std::is_constructible_v<QJsonValue, T>;

    static QJsonValue write(T value)
    {
        if constexpr (isPlain) {
            return value;
        } else {
            QJsonObject object;
            value.visit([&](const char *name, const auto &field) {
                object[name] = Json<std::decay_t<decltype(field)>>::write(field);
            });
            return object;
        }
    }

    // Fields that the JSON leaves out keep their values.
    static void read(const QJsonValue &json, T &value)
    {
        if constexpr (isPlain) {
            value = json.toVariant().value<T>();
        } else {
            value.visit([&](const char *name, auto &field) {
                if (!json[name].isUndefined())
                    Json<std::decay_t<decltype(field)>>::read(json[name], field);
            });
        }
    }
};

template<typename T>
struct Json<std::optional<T>>
{
    static QJsonValue write(const std::optional<T> &value)
    {
        return value ? Json<T>::write(*value) : QJsonValue();
    }

    static void read(const QJsonValue &json, std::optional<T> &value)
    {
        if (json.isNull())
            value.reset();
        else
            Json<T>::read(json, value ? *value : value.emplace());
    }
};

template<typename T>
struct Json<QList<T>>
{
    static QJsonValue write(const QList<T> &values)
    {
        QJsonArray array;
        for (const T &value : values)
            array.append(Json<T>::write(value));
        return array;
    }

    static void read(const QJsonValue &json, QList<T> &values)
    {
        values.clear();
        for (const QJsonValue &element : json.toArray()) {
            values.append(T());
            Json<T>::read(element, values.last());
        }
    }
};

} // namespace syncservice
