#include "support/fixture.h"
#include "support/host_process.h"
#include "support/journals.h"
#include "support/widget_server.h"

#include <memory>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

QJsonObject closedEvent(const QString &id, const QJsonObject &result)
{
    return {{"event", "closed"}, {"type", 1}, {"id", id}, {"result", result}};
}

const QJsonObject testResult{{"value", "test"}};

bool logged(const QString &text)
{
    return !loggedLines().filter(text).isEmpty();
}

// By default B ranks above A, so a window that A asks for is shown by B, with its result for A.
bool installRules(const QByteArray &callers = "B\\level=20\nB\\allowShowWidgetByOuter=true\n")
{
    configureHost("preloadWebEngine", false);
    HostProcess::installRules("[KNuvCloudWidgetType_TestWindow]\n"
                              "A\\level=10\nA\\allowShowOuterWidget=true\n"
                              + callers);
    return true;
}

const QJsonObject request{{"type", 1}, {"remote", true}, {"byCaller", true}};

class FrozenServer : public testing::Test
{
protected:
    const bool rulesInstalled = installRules();
    HostProcess server;
    HostProcess a{"A"};
    HostProcess b{"B"};
};

TEST_F(FrozenServer, RequestShownByTheRequesterMeanwhileIsNotShownAgain)
{
    ASSERT_EQ(widgetServer::pid(), server.pid());
    server.suspend();
    const QString id = a.show(request);
    ASSERT_TRUE(waitUntil([&] { return a.exists(1, false); }));

    server.resume();
    ASSERT_TRUE(waitUntil([&] { return logged("passed on " + id); }));
    ASSERT_TRUE(waitUntil([&] { return logged("claim of " + id) || b.exists(1, false); }));
    EXPECT_FALSE(b.exists(1, false));

    EXPECT_THAT(a.closeOwnWindows(), ElementsAre(closedEvent(id, testResult)));
    b.send({{"op", "closeAll"}});
    EXPECT_FALSE(b.exists(1, false));
    EXPECT_THAT(a.takeEvents("closed"), IsEmpty());
}

// A frozen B misses its turn; the server passes the request on to C, which shows it. B must not
// show it as well when it wakes.
TEST(FrozenCandidate, ThatAnswersTooLateShowsNothing)
{
    installRules("B\\level=30\nB\\allowShowWidgetByOuter=true\n"
                 "C\\level=20\nC\\allowShowWidgetByOuter=true\n");
    HostProcess server, a("A"), b("B"), c("C");
    b.suspend();
    const QString id = a.show(request);
    ASSERT_TRUE(waitUntil([&] { return c.exists(1, false); }));

    b.resume();
    ASSERT_TRUE(waitUntil([&] { return logged("claim of " + id) || b.exists(1, false); }));
    EXPECT_FALSE(b.exists(1, false));
    EXPECT_FALSE(a.exists(1, false));
    c.send({{"op", "closeAll"}});
    EXPECT_EQ(a.takeEvent("closed"), closedEvent(id, testResult));
    EXPECT_THAT(a.closeOwnWindows(), IsEmpty());
}

// Which of the processes is the widget server.
enum class Server { Third, Requester, Holder };

class HolderKilled : public testing::TestWithParam<Server>
{
protected:
    HolderKilled()
    {
        installRules();
        // The first to start becomes the server.
        if (GetParam() == Server::Third)
            server = std::make_unique<HostProcess>();
        if (GetParam() == Server::Holder)
            b = std::make_unique<HostProcess>("B");
        a = std::make_unique<HostProcess>("A");
        if (!b)
            b = std::make_unique<HostProcess>("B");
    }

    std::unique_ptr<HostProcess> server;
    std::unique_ptr<HostProcess> a;
    std::unique_ptr<HostProcess> b;
};

TEST_P(HolderKilled, RequesterGetsOneEmptyResult)
{
    const QString id = a->show(request);
    ASSERT_TRUE(waitUntil([&] { return b->exists(1, false); }));
    b->kill();

    EXPECT_EQ(a->takeEvent("closed"), closedEvent(id, {}));
    // A later round on the same road brings only its own result.
    HostProcess next("B");
    const QString later = a->show(request);
    ASSERT_TRUE(waitUntil([&] { return next.exists(1, false); }));
    next.send({{"op", "closeAll"}});
    EXPECT_EQ(a->takeEvent("closed"), closedEvent(later, testResult));
    EXPECT_THAT(a->closeOwnWindows(), IsEmpty());
}

std::string serverName(const testing::TestParamInfo<Server> &info)
{
    return std::vector<std::string>{"Third", "Requester", "Holder"}.at(size_t(info.param));
}

INSTANTIATE_TEST_SUITE_P(WhicheverIsTheServer, HolderKilled,
                         testing::Values(Server::Third, Server::Requester, Server::Holder),
                         serverName);

} // namespace
