#include "share/procedures/copy_link.h"

#include "share/procedures/enable_share_link.h"
#include "zephclient/zeph_util.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

using Texts = QHash<QString, QString>;

QString describeAccess(const QString &range, const QString &permission, const QString &status)
{
    static const Texts rangeTexts = {
        {"anyone", KNuvShareEnableShareLink::tr("anyone")},
        {"company", KNuvShareEnableShareLink::tr("members of this company")},
        {"specify", KNuvShareEnableShareLink::tr("specify users only")},
        {"share", KNuvShareEnableShareLink::tr("share members only")},
    };
    static const Texts permissionTexts = {
        {"read", KNuvShareEnableShareLink::tr("available to view")},
        {"write", KNuvShareEnableShareLink::tr("editable")},
        {"comment", KNuvShareEnableShareLink::tr("can comment")},
        {"access", KNuvShareEnableShareLink::tr("accessible")},
    };
    static const Texts companyRanges = {{"1", "anyone"}, {"2", "company"}, {"3", "specify"}};

    if (!KZephUtil::instance()->isPersonalAccount())
        return rangeTexts[companyRanges[range]] + permission;
    return rangeTexts[range] + (status == "close" ? QString() : permissionTexts[permission]);
}

} // namespace

bool isCopyableLink(const QJsonValue &linkUrl)
{
    return !linkUrl.toString().trimmed().isEmpty();
}

QString copyLinkToClipboard(const QString &linkUrl, const QString &fileName, const QString &range,
                            const QString &permission, const QString &status)
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application || !isCopyableLink(linkUrl))
        return {};

    const QStringList words = {KNuvShareEnableShareLink::tr("[tarvik document]"),
                               QFileInfo(fileName).completeBaseName(), linkUrl};
    // Never a blocking call: the GUI thread may be waiting for this thread to end.
    QMetaObject::invokeMethod(application,
                              [words] { QGuiApplication::clipboard()->setText(words.join(' ')); });
    return KNuvShareEnableShareLink::tr("The link has been copied, currently")
        + describeAccess(range, permission, status);
}
