#include "e2e/share_dialog.h"
#include "support/second_account.h"
#include "support/web_page.h"

#include <ozmlite/app/page_server.h>
#include <pages/rendezvous.h>

#include <QAbstractButton>
#include <QProcess>

namespace {

// The share dialog of a host that runs for long, as the suite's processes do: the page server
// that it started may go, or be one that cannot prove itself.
class LongLivedHost : public ShareDialogTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // The generation, by its year.
        if (year() != 2024) {
            configureHost("productSwitches/isSupportShareAndCooperationV2", false);
            configureHost("productSwitches/isSupportShareAndCooperation", year() == 2023);
        }
        // The first generation shows the link of a cloud document on the page for companies.
        if (year() == 2022) {
            configureHost("account/companyId", "7");
            service.addGroup({{"id", "20"}, {"corpId", "7"}});
        }
    }

    int year() const { return GetParam(); }

    // Opens the dialog of a cloud document and goes on to its link, as the user would.
    [[nodiscard]] bool reachLink(const QString &id, const QString &name)
    {
        open(cloudRequest(id, name));
        if (year() == 2022) {
            if (!waitUntil([&] { return page("Page_CompanyShare"); })
                || !clickInPage(window, "#open"))
                return false;
        } else if (!turnSwitchOn()) {
            return false;
        }
        return showsLinkOf(id);
    }

    static int logLines(const QString &start)
    {
        int count = 0;
        for (const QJsonObject &line : pelo::profile::records("log"))
            count += line["text"].toString().startsWith(start);
        return count;
    }
};

TEST_P(LongLivedHost, WhosePageServerWasKilledReachesTheNextLink)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    ASSERT_TRUE(reachLink("1001", "plan.docx"));
    window->close();

    pages.kill();
    EXPECT_TRUE(reachLink("1002", "budget.docx"));
    EXPECT_EQ(logLines("the page server had stopped; it serves again on port"), 1);
}

// The link has been made when the page that shows it fails: Retry then shows it.
TEST_P(LongLivedHost, WhosePageServerIsKilledDuringALoadShowsTheLinkOnRetry)
{
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    pages.stall("/");
    open(cloudRequest("1001", "plan.docx"));
    if (year() == 2022) {
        ASSERT_TRUE(waitUntil([&] { return page("Page_CompanyShare"); }));
    } else {
        ASSERT_TRUE(turnSwitchOn());
    }
    ASSERT_TRUE(pages.waitFor("/", 1));
    pages.kill();
    pages.restore("/");

    QAbstractButton *retry = nullptr;
    // On the web page's own error view.
    ASSERT_TRUE(waitUntil([&] {
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && button->text() == "Retry")
                retry = button;
        }
        return retry;
    }));
    retry->click();
    if (year() == 2022) {
        ASSERT_TRUE(waitUntil([&] { return page("Page_CompanyShare"); }));
        ASSERT_TRUE(clickInPage(window, "#open"));
    }
    EXPECT_TRUE(showsLinkOf("1001"));
}

// As a server of the earlier release, which knows no proof, still serving for a process of it.
TEST_P(LongLivedHost, BesideAPageServerThatCannotProveItselfReachesALink)
{
    const int port = QUrl(PageServer::url("/")).port();
    configureHost(
        "pageServer/overrides",
        QJsonArray{QJsonObject{{"path", pages::proofPath}, {"status", 404}, {"port", port}}});
    ASSERT_TRUE(ozmlite::pageServer::ensureRunning());
    EXPECT_NE(QUrl(PageServer::url("/")).port(), port);
    EXPECT_EQ(logLines(QString("the page server on port %1 cannot prove").arg(port)), 1);

    EXPECT_TRUE(reachLink("1001", "plan.docx"));
    window->close();
    EXPECT_TRUE(reachLink("1002", "budget.docx"));
}

INSTANTIATE_TEST_SUITE_P(, LongLivedHost, testing::Values(2024, 2023, 2022));

using ShareDialogBesideAnotherAccount = ShareDialogTest;

// A browser looks for a page under localhost on the IPv6 loopback address first.
TEST_F(ShareDialogBesideAnotherAccount, NeverLoadsWhatItServesAtThePageServersPort)
{
    const SecondAccount other;
    if (!other.isThere())
        GTEST_SKIP() << other.whyNot().toStdString();

    const int port = QUrl(PageServer::url("/")).port();
    const QList<QHostAddress> held = pages::loopbackAddresses();
    // No name under localhost leads there.
    const QHostAddress elsewhere("127.0.0.2");
    std::vector<std::unique_ptr<QProcess>> sites;
    for (const QHostAddress &address : held + QList<QHostAddress>{elsewhere}) {
        SCOPED_TRACE(address.toString().toStdString());
        auto &site = sites.emplace_back(std::make_unique<QProcess>());
        site->start(other.program(),
                    other.arguments(programPath("foreign_site"),
                                    {QString::number(port), address.toString()}));
        ASSERT_TRUE(site->waitForReadyRead(30000)) << "The foreign site did not start.";
        EXPECT_EQ(site->readLine().trimmed(),
                  address == elsewhere ? "listening " + QByteArray::number(port) : "cannot listen");
    }

    open(cloudRequest("1001", "plan.docx"));
    ASSERT_TRUE(turnSwitchOn());
    EXPECT_TRUE(showsLinkOf("1001"));
    for (const auto &site : sites) {
        EXPECT_FALSE(site->readAll().contains("asked"));
        site->kill();
        site->waitForFinished();
    }
}

} // namespace
