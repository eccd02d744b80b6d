#pragma once

#include "support/fixture.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <knuvcloudmodule/widgets_proxy.h>

#include <QAbstractButton>
#include <QPointer>

class KNuvShareOpenShareWidget;

// The share window, opened as a host does and worked through its real controls.
class ShareJobTest : public testing::Test
{
protected:
    ShareJobTest();
    void TearDown() override;

    // These return once the open-share page has its size; `extra` adds to the request.
    void shareCloudFile(const QString &id, const QJsonObject &extra = {});
    void shareLocalFile(const QString &path, const QJsonObject &extra = {});
    void share(const QJsonObject &extensions);

    // Of the window and those that belong to it, by text or the end of the spy name. Null unless
    // it is visible.
    QAbstractButton *button(const QString &name) const;
    // Waits for the button first.
    void click(const QString &name);

    KNuvShareOpenShareWidget *openSharePage() const;
    [[nodiscard]] bool waitForPage(const QString &name) const;
    [[nodiscard]] bool waitForToast(const QString &text) const;
    [[nodiscard]] bool waitForClose() const;
    // What the file manager was asked to show.
    static QStringList revealed();

    PageServer pages;
    SyncService service;
    std::unique_ptr<KNuvCloudWidgetsProxy> proxy;
    QPointer<QWidget> window;
    QList<QJsonObject> results;
};
