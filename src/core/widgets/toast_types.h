#pragma once

#include <QJsonObject>
#include <QPointer>

// These are also the values of "toastType" in share data. Any other value shows no icon.
enum class ToastType { General = 0, Success = 1, Error = 2 };

enum class ToastLinkMode { None = 0, Single = 1, Multiple = 2 };

struct ToastLinkTarget
{
    QPointer<QObject> receiver;
    QString slotName;
    QJsonObject linkData;
};

struct ToastLinkItem
{
    ToastType type = ToastType::General;
    QString text;
    QString linkText;
    ToastLinkTarget target;
};
