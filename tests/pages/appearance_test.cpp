#include "pages/page_probe.h"
#include "share/pages/cancel_widget.h"
#include "share/pages/error_widget.h"
#include "share/pages/guide_widget.h"
#include "share/pages/loading_widget.h"
#include "share/pages/no_share_widget.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/personal_share_widget.h"
#include "share/pages/progress_widget.h"
#include "share/pages/receive_share_widget.h"
#include "share/pages/send_physical_file.h"
#include "support/sync_service.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_skin.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>

namespace {

// The parameter is the sync-assist mode.
class EveryPage : public testing::TestWithParam<bool>
{
protected:
    void forEachPage(const std::function<void(KNuvSharePageBase *)> &check)
    {
        if (!GetParam())
            useClassicShareDialog();
        SyncService service;
        QWidget owner;
        const QList<KNuvSharePageBase *> pages{
            new KNuvShareCancelWidget("cancel", &owner),
            new KNuvShareErrorWidget("error", &owner),
            new KNuvShareGuideWidget("guide", &owner),
            new KNuvShareLoadingWidget("loading", &owner),
            new KNuvShareNoShareWidget("no share", &owner),
            new KNuvShareOpenShareWidget({{"fileName", "a.docx"}}, "open share", &owner),
            new KNuvSharePersonalShareWidget("personal", &owner),
            new KNuvShareProgressWidget("progress", &owner, true),
            new KNuvShareReceiveShareWidget("receive", &owner),
            new KNuvShareSendPhysicalFile("send file", &owner)};
        for (KNuvSharePageBase *page : pages) {
            SCOPED_TRACE(qPrintable(page->objectName()));
            check(page);
        }
    }
};

// The same shape with every text, number and flag replaced.
QJsonValue withLeaves(const QJsonValue &value, const QJsonValue &leaf)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (QJsonValueRef element : array)
            element = withLeaves(element, leaf);
        return array;
    }
    if (!value.isObject())
        return leaf;
    QJsonObject object = value.toObject();
    for (QJsonValueRef member : object)
        member = withLeaves(member, leaf);
    return object;
}

QJsonObject dataOfEveryKind()
{
    QJsonObject data = linkPageData();
    const QJsonObject more = json(R"({"collaborators": {"count": 2, "list": [{"icon": "a"}]},
        "permissions": {"list": [{"text": "a"}]}, "userAcl": {"download": 1}, "localPath": "a",
        "windowStyle": {"analogPopupStyle": false}, "disableButton": {"list": ["a"]},
        "options": {"isGroupFile": true, "groupName": "a"}, "secureFile": true, "source": "a"})");
    for (auto entry = more.begin(); entry != more.end(); ++entry)
        data.insert(entry.key(), entry.value());
    return data;
}

} // namespace

TEST_P(EveryPage, HasThemedTextAndIconsInBothSkins)
{
    forEachPage([](KNuvSharePageBase *page) {
        page->setPageData(linkPageData());
        PageProbe(page).show();
        for (const bool dark : {true, false}) {
            KLiteSkin::instance()->setSkin(dark ? "dark" : "light");
            processPendingEvents();
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                const int lightness = label->palette().color(QPalette::WindowText).lightness();
                EXPECT_TRUE(label->text().isEmpty() || (dark ? lightness > 100 : lightness < 140))
                    << qPrintable(label->text());
            }
        }
        for (const QWidget *widget : page->findChildren<QWidget *>()) {
            const QString themeClass = KDrawHelper::getObjectThemeClassName(widget);
            EXPECT_TRUE(themeClass.isEmpty() || themeClass == "KLiteLabel"
                        || KDrawHelper::hasThemeClass(themeClass))
                << qPrintable(themeClass);
            const auto *icon = qobject_cast<const KLiteIconWidget *>(widget);
            EXPECT_FALSE(icon && icon->isVisible() && icon->icon().isNull());
        }
    });
}

// Texts of the data are the service's; links and file names keep their own case.
TEST_P(EveryPage, ShowsItsOwnTextsCapitalised)
{
    const QString data = QJsonDocument(linkPageData()).toJson();
    forEachPage([&](KNuvSharePageBase *page) {
        page->setPageData(linkPageData());
        PageProbe probe(page);
        probe.show();
        for (const QString &text : probe.texts()) {
            const bool own = !data.contains(text) && !text.contains('/');
            EXPECT_FALSE(own && text[0].isLower()) << qPrintable(text);
        }
    });
}

TEST_P(EveryPage, SurvivesWrongTypesAndEndlessTexts)
{
    const QJsonValue leaves[] = {
        QString(295, 'W') + ".docx", QJsonValue(), 7, true, QJsonArray{1}, QJsonObject()};
    forEachPage([&](KNuvSharePageBase *page) {
        for (const QJsonValue &leaf : leaves) {
            page->setPageData(withLeaves(dataOfEveryKind(), leaf).toObject());
            for (const QString &key : dataOfEveryKind().keys())
                page->setPageData({{key, leaf}});
            PageProbe(page).show();
            EXPECT_FALSE(page->grab().isNull());
            const QSize needed = page->layout()->totalMinimumSize();
            EXPECT_EQ(needed.expandedTo(page->pageSize()), page->pageSize());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryPage, testing::Bool());
