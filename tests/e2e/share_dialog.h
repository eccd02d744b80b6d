#pragma once

#include "support/library.h"
#include "support/page_server.h"
#include "support/sync_service.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;

// Counts the module's toasts as they appear, however briefly.
class ToastWatch : public QObject
{
public:
    ToastWatch();
    ~ToastWatch() override;

    int shown = 0;
    // What each toast said, in the order shown.
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// A caller of the built library and the user of its share dialog, with the real service and pages.
class ShareDialogTest : public testing::Test
{
protected:
    void TearDown() override;

    // Adds the file to the cloud; `fields` are as for SyncService::addFile.
    QVariantMap cloudRequest(const QString &id, const QString &name, QJsonObject fields = {});
    static QVariantMap localRequest(const QString &name);
    void open(const QVariantMap &request, QWidget *parent = nullptr);

    // Null unless the user can see it: a dialog that is a dot shows nothing.
    QWidget *page(const QString &name) const;
    // Null unless it is there to be turned on.
    QAbstractButton *shareSwitch() const;
    [[nodiscard]] bool turnSwitchOn() const;

    // The link that a web page shows at this moment, if any.
    QString shownLink() const;
    [[nodiscard]] bool showsLinkOf(const QString &fileId);

    PageServer pages;
    SyncService service;
    std::unique_ptr<KNuvCloudWidgetsProxyBase> proxy;
    QPointer<QWidget> window;
    QList<QJsonObject> results;
};
