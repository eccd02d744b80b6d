#include "utilitywindows/sendfile/wechat.h"

#include "core/log.h"

#include <ozmlite/app/fpccomb.h>
#include <ozmlite/widgets/desktop_url.h>
#include <pelo/kcmc.h>

#include <QSettings>

namespace WeChat {
namespace {

constexpr int switchProject = 63313;

struct Edition
{
    const char *name;
    const char *url;
};

constexpr Edition editions[] = {{"Weixin", "xweixin://"}, {"WeChat", "weixin://"}};

bool readSwitch(qint64 &configId)
{
    const KFpccomb *client = KFpccomb::getInstance();
    const KFpccombDataPtr group =
        client ? client->getData(KFpccomb::defaultGroup, switchProject) : nullptr;
    if (!client) {
        LOG_PLAIN("kfpccomb nullptr");
    } else if (!group) {
        LOG_PLAIN("module group nullptr");
    } else if (group->modules.isEmpty()) {
        LOG_PLAIN("no modules");
    } else if (const KFpccombModulePtr module = group->modules.first(); !module) {
        LOG_PLAIN("module nullptr");
    } else {
        configId = module->id;
        return module->config["enabled"].toBool();
    }
    return pelo::kcmc::support("NewCopyFileWidget");
}

} // namespace

bool isCopyFileButtonSwitchOn(qint64 &configId)
{
    static const bool isOn = readSwitch(configId);
    return isOn;
}

QString open()
{
    for (const Edition &edition : editions) {
        const QSettings settings("Tencent", edition.name);
        if (!settings.contains("Version"))
            continue;
        ozmlite::openOnDesktop(QUrl(edition.url));
        return QString("%1_%2").arg(edition.name,
                                    QString::number(settings.value("Version").toLongLong()));
    }
    return {};
}

} // namespace WeChat
