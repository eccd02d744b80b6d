#pragma once

#include <QIcon>
#include <QJsonObject>
#include <QVariantMap>

// The document that a send-file window hands on.
struct SendFileDataInfo
{
    // From the extension map of a request for the window.
    static SendFileDataInfo fromArguments(const QVariantMap &arguments);

    // These add the keys that are not there yet.
    void mergePageData(const QJsonObject &json);
    void mergeWidgetArgs(const QJsonObject &json);

    // Both only for usage events.
    QJsonObject pageData;
    QJsonObject widgetArgs;
    // Empty for a document that is only in the cloud.
    QString filePath;
    QString fileName;
    // 0 when it is not known yet.
    quint64 fileSize = 0;
    QIcon fileIcon;
    QString fileId;
    QString groupId;
    // How long the share panel took to open, in milliseconds.
    int shareAllTime = 0;
    bool isFirstCreate = false;
    // Whether the sync service's copy is copied into Downloads rather than used in place.
    bool copyDownloadedFile = true;
};
