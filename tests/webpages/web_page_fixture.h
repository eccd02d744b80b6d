/*
 * Gives page tests a running server and sync service, turns the signals of a page into plain lists
 * that can be compared, and holds the checks that several kinds of page share. A test passes its
 * page to watch before the signals it cares about; from then on actions, actionData and reports
 * fill up as they arrive. What a page displays is read from the class name of the current widget
 * in its stacked layout. The size checks send a request in and compare the resulting action, and
 * in one case the page's own size, with the screen.
 */
#pragma once

#include "core/skin.h"
#include "core/web_js_api.h"
#include "share/pages/page_base.h"
#include "share/webpages/web_page_js_api.h"
#include "support/page_server.h"
#include "support/sync_service.h"
#include "support/web_page.h"

#include <pelo/settings.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>

// The real page server and sync service with the file 1001, and a record of what a page emits.
class WebPageFixture : public testing::Test
{
protected:
    WebPageFixture()
    {
        KNuvCloudSkin::instance();
        // The link starts as "read", so that a later change to "write" can be seen.
        service.addFile({{"id", "1001"}, {"link", QJsonObject{{"permission", "read"}}}});
    }

    void watch(KNuvSharePageBase &page)
    {
        // The page is also the context of the connection, which therefore ends with the page.
        QObject::connect(&page, &KNuvSharePageBase::sig_pageAction, &page,
                         [this](const QJsonObject &message) {
                             actions.append(message["trigger"]["action"].toString());
                             actionData[actions.last()] = message["trigger"]["data"].toObject();
                         });
        QObject::connect(&page, &KNuvSharePageBase::sig_dcInfoReport, &page,
                         [this](const QString &type, const QString &action,
                                const QString &operation, const QJsonObject &extra) {
                             // Fields that are missing become empty strings and leave extra spaces
                             // when joined; simplified() removes them. Two filled fields "a" and
                             // "b" followed by three empty ones give "a b".
                             const QString text =
                                 QStringList{type, action, operation, extra["stage"].toString(),
                                             extra["exceptionError"].toString()}
                                     .join(' ');
                             reports.append(text.simplified());
                         });
    }

    static QString content(const QWidget &page)
    {
        // The page's own layout has to be a QStackedLayout that has a current widget.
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
        // FAIL leaves only this function: the failure is recorded, but the calling test goes on.
        FAIL() << "No retry button";
    }

    // As the page's bridge would ask, had it not bounded the size itself.
    void askForSizeBeyondAnyScreen(KNuvSharePageBase &page)
    {
        // Emitting on the api object inside the page goes past the bridge's script side, so only
        // the page's own handling is checked.
        auto *api = page.findChild<KNuvShareWebPageJsApi *>();
        ASSERT_TRUE(api);
        constexpr int largest = std::numeric_limits<int>::max();
        // Adding a margin to the largest int would overflow. The exact room of the screen comes
        // out below only if the size is bounded first.
        emit api->sig_webSizeRequest(largest, largest);
        const QSize room = KCloudModuleUtil::screenRoom(&page);
        EXPECT_EQ(actionData["Action_Resize"],
                  (QJsonObject{{"width", room.width()}, {"height", room.height()}}));
    }

    // Lengths that are no length leave the page as it was; those larger than the screen give a
    // page, and a window, that fit the screen.
    void askForHostileSizes(KNuvSharePageBase &page, const QString &method)
    {
        const QRect screen({}, QGuiApplication::primaryScreen()->availableSize());
        SCOPED_TRACE(method.toStdString());
        const QSize before = page.pageSize();
        for (const QJsonValue &length : hostileLengths) {
            for (const char *side : {"width", "height"}) {
                SCOPED_TRACE(testing::PrintToString(length) + " as " + side);
                // One side at a time is replaced and the other keeps its ordinary length, so a
                // failure points to the side named in the trace.
                QJsonObject request{{"width", 300}, {"height", 200}};
                request[side] = length;
                // Without this, the resize of an earlier round would be taken for an answer to
                // this request.
                actionData.remove("Action_Resize");
                callBridge(&page, method, request);

                const QJsonObject resize = actionData.value("Action_Resize");
                // The pointer difference is the index of the length, which works because the loop
                // variable is a reference into the array. The unusable lengths have to stand first
                // in it.
                if (&length - hostileLengths < unusableHostileLengths) {
                    EXPECT_EQ(page.pageSize(), before);
                    EXPECT_TRUE(resize.isEmpty());
                    continue;
                }
                const QSize size = page.pageSize();
                EXPECT_TRUE(!size.isEmpty() && screen.contains(QRect({}, size)));
                // A side that is absent counts as 1 and passes; zero, a negative length or one
                // beyond the screen fails.
                const QSize told(resize["width"].toInt(1), resize["height"].toInt(1));
                EXPECT_TRUE(!told.isEmpty() && screen.contains(QRect({}, told)));
            }
        }
    }

    // Opens a page of a site that is not the cloud's in the page's view.
    static bool goAbroad(QWidget *page, PageServer &server)
    {
        server.serve("/foreign", "<p>Elsewhere");
        QUrl url(PageServer::url("/foreign"));
        // Only the host name changes and the port stays, so the same server answers, but for
        // another site.
        url.setHost("127.0.0.1");
        // The trailing 0 makes the script return a number instead of the assigned address.
        runScript(page, QString("location.href = '%1', 0").arg(url.toString()));
        // The body is null until the new document has been parsed that far, so scripts that follow
        // find a usable page.
        return waitForScript(page, "location.hostname === '127.0.0.1' && document.body !== null");
    }

    PageServer server;
    SyncService service;
    QStringList actions;
    // Of the last action of each kind.
    QMap<QString, QJsonObject> actionData;
    QStringList reports;
};
