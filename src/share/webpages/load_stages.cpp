#include "share/webpages/load_stages.h"

#include "usagereport/page_events.h"

#include <QHash>

void LoadStages::addressKnown()
{
    m_loadStage = "cef_loading";
    restartClock();
}

void LoadStages::browserCreated(const QString &type)
{
    enter("cef_loaded", type, "cef_load", true);
}

void LoadStages::loadFinished(const QString &type, bool ok, const QString &error)
{
    enter(ok ? "marlo_loaded" : "marlo_failed", type, "marlo_load", ok, error);
}

void LoadStages::pageRendered(const QString &type)
{
    enter("marlo_loaded", type, "marlo_load_page_notify", true);
}

bool LoadStages::isLoading() const
{
    return m_loadStage == "marlo_loading";
}

void LoadStages::loadStarted()
{
    m_loadStage = "marlo_loading";
}

void LoadStages::reportClose() const
{
    ShareDataCollectEvents::reportShareFileClose(m_loadStage, m_loadTime);
}

void LoadStages::enter(const QString &stage, const QString &type, const QString &process, bool ok,
                       const QString &error)
{
    m_loadStage = stage;
    m_loadTime = m_loadClock.isValid() ? int(m_loadClock.elapsed()) : 0;
    ShareDataCollectEvents::reportShareFilePopupProcess(m_loadTime, type, process,
                                                        ok ? "success" : "fail", error);
}

QString usageTypeOfPage(const QString &pageName)
{
    static const QHash<QString, QString> types = {
        {"Page_MemberManager", "memberMgr"}, {"Page_Setting", "setting"},
        {"Page_RealName", "realname"},       {"Page_Violations", "violations"},
        {"Page_WeChat", "wechat"},           {"Page_QQ", "qq"},
        {"Page_QRCode", "qrcode"},           {"Page_VeskMember", "addmember"},
        {"Page_WaterMask", "watermask"},
    };
    return types.value(pageName);
}
