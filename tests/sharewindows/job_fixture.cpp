#include "sharewindows/job_fixture.h"

#include "core/widgets/toast_manager.h"
#include "share/pages/open_share_widget.h"

#include <ozmlite/widgets/lite_style.h>

#include <QApplication>
#include <QFileInfo>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

QJsonObject merged(QJsonObject base, const QJsonObject &extra)
{
    for (const QString &key : extra.keys())
        base[key] = extra[key];
    return base;
}

} // namespace

ShareJobTest::ShareJobTest()
    : proxy(CreateNuvCloudWidgetsProxy({}))
{
    proxy->registerHandleWidgetCloseResultFunc(
        [this](auto, const QString &, const QJsonObject &, const QJsonObject &result) {
            results << result;
        });
}

void ShareJobTest::TearDown()
{
    if (window && window->isVisible())
        window->close();
    processPendingEvents();
    delete window;
}

void ShareJobTest::shareCloudFile(const QString &id, const QJsonObject &extra)
{
    share(merged({{"fileId", id}, {"groupId", "20"}, {"fileName", service.file(id).value("name")}},
                 extra));
}

void ShareJobTest::shareLocalFile(const QString &path, const QJsonObject &extra)
{
    share(
        merged({{"localPath", path}, {"filePath", path}, {"fileName", QFileInfo(path).fileName()}},
               extra));
}

void ShareJobTest::share(const QJsonObject &extensions)
{
    const QJsonObject common{
        {"pageType", "Page_OpenShare"}, {"opSource", "startpage"}, {"showCollaborationWeb", true}};
    ShowWidgetArg request;
    request.widgetType = WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;
    request.extMap = merged(common, extensions).toVariantMap();
    results.clear();
    proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request);
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (QByteArray(candidate->metaObject()->className()).startsWith("KShareWindows")
            && candidate->isVisible())
            window = candidate;
    }
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([this] { return window->width() > 1; }));
}

QAbstractButton *ShareJobTest::button(const QString &name) const
{
    if (!window)
        return nullptr;
    for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
        const QString spyName = candidate->property(KLiteUi::Prop_QtSpyName).toString();
        if (candidate->isVisible()
            && (candidate->text() == name || spyName.endsWith("widget_" + name)))
            return candidate;
    }
    return nullptr;
}

void ShareJobTest::click(const QString &name)
{
    ASSERT_TRUE(waitUntil([&] { return button(name) && button(name)->isEnabled(); }))
        << "cannot click " << qPrintable(name);
    QTest::mouseClick(button(name), Qt::LeftButton);
}

KNuvShareOpenShareWidget *ShareJobTest::openSharePage() const
{
    return window->findChild<KNuvShareOpenShareWidget *>();
}

bool ShareJobTest::waitForPage(const QString &name) const
{
    const auto type = KNuvShare::stringToEnum<ShareEnum::PageType>(name);
    return waitUntil([&] {
        const auto all = window->findChildren<KNuvSharePageBase *>();
        return std::any_of(all.begin(), all.end(), [&](const KNuvSharePageBase *page) {
            return page->isVisible() && (page->pageType() == type || page->objectName() == name);
        });
    });
}

bool ShareJobTest::waitForToast(const QString &text) const
{
    return waitUntil([&] {
        const KNuvCloudModuleToast *toast = KToastManager::instance()->currentToast();
        return toast && toast->defaultText() == text;
    });
}

bool ShareJobTest::waitForClose() const
{
    return waitUntil([this] { return results.size() == 1 && (!window || !window->isVisible()); });
}

QStringList ShareJobTest::revealed()
{
    QStringList paths;
    for (const QJsonObject &command : pelo::profile::records("commands")) {
        if (command["program"] == "fileManager")
            paths << command["arguments"][0].toString();
    }
    return paths;
}
