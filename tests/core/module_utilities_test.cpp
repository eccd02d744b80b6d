#include "core/host_state.h"
#include "core/page_browser.h"
#include "core/paths.h"
#include "core/widget_helpers.h"
#include "support/sync_service.h"
#include "zephclient/zeph_util.h"

#include <pelo/presence.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QUrlQuery>
#include <QWidget>

using namespace KCloudModuleUtil;

namespace {

QJsonObject lastBrowserPage()
{
    const QJsonArray arguments = pelo::profile::records("commands").last()["arguments"].toArray();
    EXPECT_EQ(arguments.first().toString(), "/andromir");
    EXPECT_EQ(arguments.last().toString(), "/:showtofront");
    const QString page = arguments[1].toString();
    EXPECT_EQ(page.section('?', 0, 0), "plugin://pageBrowser");
    return json(QByteArray::fromBase64(page.section('?', 1).toLatin1()));
}

} // namespace

TEST(Paths, StayUsableInEveryForm)
{
    const QString file = writeFile("a b#%41.txt");
    EXPECT_EQ(QUrl(toFileUrl(file)).toLocalFile(), file);
    EXPECT_EQ(toFileUrl(toFileUrl(file)), toFileUrl(file));
    EXPECT_TRUE(isFileLocallyAvailable(toLongPath(file)));
    EXPECT_FALSE(isFileLocallyAvailable(file + "x"));
    EXPECT_FALSE(isFileLocallyAvailable({}));
    EXPECT_EQ(toLongPath("/home/u/"), "/home/u");
    EXPECT_EQ(toLongPath("/"), "/");
}

TEST(PageBrowser, IsStartedOnlyForAddressesWithAHost)
{
    EXPECT_FALSE(openInPageBrowser("notes/today", true));
    EXPECT_TRUE(pelo::profile::records("commands").isEmpty());

    const QString url = "https://example.test/é?q=\"%1\"";
    EXPECT_TRUE(openInPageBrowser(url, true));
    EXPECT_EQ(lastBrowserPage(), QJsonObject({{"url", url}, {"toolbar", true}}));
}

TEST(PageBrowser, FeedbackAddressEncodesNamesAndOmitsWhatIsUnset)
{
    configureHost("domains/get", "https://get.test:8443/x");
    EXPECT_EQ(getDomainBaseUrl("get"), "https://get.test");

    ASSERT_TRUE(openFeedbackPage("a&b", "7", "My Suite", "", true));
    const QString url = lastBrowserPage()["url"].toString();
    EXPECT_THAT(url.toStdString(),
                testing::StartsWith("https://get.test:8443/x/feedback/pc?app_type=client&app_name="
                                    "a%26b&product_id=7&product_name=My%20Suite&app_dist="));
    EXPECT_TRUE(url.endsWith("&tofeedback=true"));
    EXPECT_FALSE(url.contains("unit_id"));
}

TEST(HostState, SyncServiceIsStartedOnlyWhenItIsDown)
{
    pelo::joinProfile();
    EXPECT_TRUE(ensureZephProcessRunning());
    ASSERT_TRUE(waitUntil([] { return KZephUtil::instance()->isZephProcessRunning(); }));
    EXPECT_FALSE(ensureZephProcessRunning());
}

TEST(ElideFileName, DropsTheExtensionAndThenTheMiddle)
{
    const QFontMetrics metrics{QFont()};
    const int width = metrics.horizontalAdvance("quarterly-report") + 1;
    EXPECT_EQ(elideFileName("q.docx", metrics, width, 4), "q.docx");
    EXPECT_EQ(elideFileName("quarterly-report.docx", metrics, width, 4), "quarterly-report");
    EXPECT_EQ(elideFileName("quarterly-report-final", metrics, width, 0), "quarterly-report-final");

    for (const QString name : {"quarterly-report-of-2026.docx", ".quarterly-report-of-2026"}) {
        const QString elided = elideFileName(name, metrics, width, 4);
        EXPECT_TRUE(elided.startsWith(name.left(3)) && elided.endsWith("…2026"))
            << qPrintable(elided);
        EXPECT_LE(metrics.horizontalAdvance(elided), width);
    }

    // The kept tail begins with a whole character, never with a surrogate, an accent or half a
    // flag.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString accented = QString::fromUtf8("e\u0301");
    const QString flags = QString::fromUtf8("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7");
    const struct
    {
        QString name;
        int keep;
        QString tail;
    } cases[] = {
        {"quarterly-report-of-" + smile + "abc", 4, smile + "abc"},
        {"quarterly-report-of-" + accented + "bcdefgh.docx", 8, accented + "bcdefgh"},
        {"quarterly-report-of-" + flags, 3, flags.right(4)},
        {"quarterly-report-of-" + flags, 6, flags},
    };
    for (const auto &[name, keep, tail] : cases) {
        const QString elided = elideFileName(name, metrics, width, keep);
        EXPECT_TRUE(elided.endsWith("…" + tail)) << qPrintable(elided);
    }
}

TEST(WindowOrderOnDesktop, RaisedWindowBecomesActive)
{
    QWidget first;
    QWidget second;
    for (QWidget *window : {&first, &second}) {
        window->show();
        ASSERT_TRUE(waitUntil([window] { return window->isActiveWindow(); }));
    }
    bringToFront(&first);
    EXPECT_TRUE(waitUntil([&] { return first.isActiveWindow(); }));
    raiseWindowToTop(&second);
    EXPECT_TRUE(waitUntil([&] { return second.isActiveWindow(); }));
}

TEST(DocumentPath, IsOneFormWhicheverLinkLeadsToTheDocument)
{
    const QString document = QFileInfo(writeFile("documents/plan.docx")).canonicalFilePath();
    const QString folder = QFileInfo(document).absolutePath();
    const QString linkedFolder = folder + "-link";
    const QString linkedFile = folder + "/plan-link.docx";
    ASSERT_TRUE(QFile::link(folder, linkedFolder));
    ASSERT_TRUE(QFile::link(document, linkedFile));
    const struct
    {
        QString path;
        QString form;
    } cases[] = {
        {document, document},
        {linkedFolder + "/plan.docx", document},
        {linkedFile, document},
        {folder + "/../documents/./plan.docx", document},
        // Not yet saved: its folder's link is followed all the same.
        {linkedFolder + "/new.docx", folder + "/new.docx"},
        {"/no/such/folder/plan.docx", "/no/such/folder/plan.docx"},
        {"plan.docx", "plan.docx"},
        {"", ""},
        {"http://example.localhost/plan.docx", "http://example.localhost/plan.docx"},
    };
    for (const auto &[path, form] : cases)
        EXPECT_EQ(KCloudModuleUtil::documentPath(path), form) << path.toStdString();

    const QJsonObject request{{"localPath", linkedFile}, {"filePath", 7}, {"fileName", linkedFile}};
    EXPECT_EQ(KCloudModuleUtil::withDocumentPaths(request),
              QJsonObject({{"localPath", document}, {"filePath", 7}, {"fileName", linkedFile}}));
}
