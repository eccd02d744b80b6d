#include "support/page_server.h"
#include "support/sync_service.h"
#include "utilitywindows/sendfile/send_file_window.h"
#include "utilitywindows/window_caller.h"
#include "widgetservice/test_window.h"

#include <ozmlite/web/web_view.h>

#include <QApplication>
#include <QVBoxLayout>

namespace {

constexpr int testWindow = 1;
constexpr int accessRecord = 4;
constexpr int approvalWindow = 5;
constexpr int removedNotice = 7;
constexpr int sendFileWindow = 8;
constexpr int retryPrompt = 9;

bool isInPage(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const KxWebView *>(widget))
            return true;
    }
    return false;
}

} // namespace

TEST(KeyboardOnDesktop, EscapeOnTheFocusedControlClosesEveryWindowWithItsResult)
{
    const PageServer pages;
    SyncService service;
    const QString document = writeFile("plan.docx");
    const struct
    {
        int type;
        QJsonObject ext;
        bool focusInPage;
        QJsonObject result;
    } cases[] = {
        {testWindow, {}, true, {{"value", "test"}}},
        {accessRecord, {}, false, {}},
        {approvalWindow, {{"fileId", "1"}}, true, {}},
        {removedNotice, json(R"({"nameList": ["plan.docx"], "typeList": [false]})"), false, {}},
        {sendFileWindow,
         {{"fileName", "plan.docx"}, {"filePath", document}, {"fileSize", 7}},
         false,
         {}},
        {retryPrompt, json(R"({"RemainingStorage": "5 GB", "Action": 32})"), false, {}},
    };
    WindowCaller caller;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.type);
        QPointer<QWidget> window = caller.show(test.type, {}, test.ext);
        ASSERT_TRUE(waitUntil([&] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && focus->window() == window && isInPage(focus) == test.focusInPage;
        }));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        const bool closed = waitUntil([&] { return !window; }, 10000);
        EXPECT_TRUE(closed);
        if (!closed)
            window->close();
        EXPECT_EQ(caller.takeResult(), test.result);
    }
}

TEST(KeyboardOnDesktop, AnEmbeddedWindowLeavesEscapeToItsHost)
{
    const PageServer pages;
    SyncService service;
    const std::function<QWidget *(QWidget *)> embed[] = {
        [](QWidget *host) { return new KNuvCloudWidget_TestWindow(host, {}); },
        [](QWidget *host) { return new KSendFileWindow(host, {}); },
    };
    for (const auto &make : embed) {
        QDialog host;
        new KWidgetEventFilter_CloseByEsc(&host, &host);
        QWidget *window = make(&host);
        SCOPED_TRACE(window->metaObject()->className());
        window->setProperty("willBeEmbedded", true);
        window->setWindowFlags(Qt::Widget);
        (new QVBoxLayout(&host))->addWidget(window);
        window->show();
        host.show();
        host.activateWindow();
        ASSERT_TRUE(waitUntil([&] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && window->isAncestorOf(focus)
                && isInPage(focus) == bool(qobject_cast<KNuvCloudWidget_TestWindow *>(window));
        }));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return host.isHidden(); }, 10000));
        EXPECT_FALSE(window->isHidden());
    }
}
