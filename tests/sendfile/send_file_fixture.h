#pragma once

#include "support/sync_service.h"
#include "utilitywindows/sendfile/send_file_window.h"

#include <knuvcloudmodule/widgets_proxy.h>

#include <QAbstractButton>
#include <QDir>

// The send-file window, as a caller of the widget service opens it.
struct SendFileTest : testing::Test
{
    void TearDown() override;

    // A second request reaches the same window.
    void open(const QVariantMap &arguments);
    void openLocal(const QString &path, const QString &entrance = {});
    void openCloudOnly(const QString &name = "plan.docx", const QString &fileId = "42");

    // By the end of its spy name; null when there is none.
    QAbstractButton *button(const QString &name) const;
    // The file that the window hands on; empty when it has none.
    QString handedFile() const;
    [[nodiscard]] bool handsOn(const QString &path) const;
    QWidget *progressPage() const;
    static QString toastText();

    SyncService service;
    const QDir downloads{QDir::home().filePath("Downloads")};
    std::unique_ptr<KNuvCloudWidgetsProxy> proxy;
    QPointer<KSendFileWindow> window;
    QList<QJsonObject> closeResults;
};
