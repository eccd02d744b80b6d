#pragma once

#include "core/skin.h"
#include "share/pages/page_base.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"

#include <pelo/settings.h>

#include <QAbstractButton>
#include <QStackedLayout>

// The real page server and sync service with the file 1001, and a record of what a page emits.
class WebPageFixture : public testing::Test
{
protected:
    WebPageFixture()
    {
        KNuvCloudSkin::instance();
        service.addFile({{"id", "1001"}, {"link", QJsonObject{{"permission", "read"}}}});
    }

    void watch(KNuvSharePageBase &page)
    {
        QObject::connect(&page, &KNuvSharePageBase::sig_pageAction, &page,
                         [this](const QJsonObject &message) {
                             actions.append(message["trigger"]["action"].toString());
                             actionData[actions.last()] = message["trigger"]["data"].toObject();
                         });
        QObject::connect(&page, &KNuvSharePageBase::sig_dcInfoReport, &page,
                         [this](const QString &type, const QString &action,
                                const QString &operation, const QJsonObject &extra) {
                             const QString text =
                                 QStringList{type, action, operation, extra["stage"].toString(),
                                             extra["exceptionError"].toString()}
                                     .join(' ');
                             reports.append(text.simplified());
                         });
    }

    static QString content(const QWidget &page)
    {
        return qobject_cast<QStackedLayout *>(page.layout())
            ->currentWidget()
            ->metaObject()
            ->className();
    }

    static bool waitForWebView(const QWidget &page)
    {
        return waitUntil([&] { return content(page) == "KxWebView"; });
    }

    static bool waitForError(const QWidget &page)
    {
        return waitUntil([&] { return content(page) == "KNuvShareErrorContentWidget"; });
    }

    static void clickRetry(const QWidget &page)
    {
        for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
            if (button->text().compare("retry", Qt::CaseInsensitive) == 0)
                return button->click();
        }
        FAIL() << "No retry button";
    }

    PageServer server;
    SyncService service;
    QStringList actions;
    // Of the last action of each kind.
    QMap<QString, QJsonObject> actionData;
    QStringList reports;
};
