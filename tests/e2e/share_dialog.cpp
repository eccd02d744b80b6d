/*
 * Drives the share dialog inside the test's own process. A request map goes in through open(),
 * which finds the dialog among the application's top-level windows and keeps it; the other methods
 * then look at that window's widgets or run script in its web page. Until a window is kept, the
 * lookups return null or an empty string, so they can be polled.
 */
#include "e2e/share_dialog.h"

#include "support/web_page.h"

#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_switch.h>

#include <QApplication>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

QVariantMap requestFor(const QString &fileName)
{
    return {{"pageType", "Page_OpenShare"},
            {"opSource", "startpage"},
            {"showCollaborationWeb", true},
            {"fileName", fileName}};
}

} // namespace

ToastWatch::ToastWatch()
{
    // A filter on the application sees the events of every object in the GUI thread, so a toast is
    // caught at its show event and not missed between two polls.
    qApp->installEventFilter(this);
}

ToastWatch::~ToastWatch()
{
    qApp->removeEventFilter(this);
}

bool ToastWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show
        && QByteArray(watched->metaObject()->className()) == "KNuvCloudModuleToast") {
        ++shown;
        // A toast without a label raises the count but adds no text, so the list can be shorter
        // than the count.
        if (const auto *label = watched->findChild<KLiteLabel *>())
            texts += label->text();
    }
    return false;
}

void ShareDialogTest::TearDown()
{
    if (HasFailure()) {
        for (const QJsonObject &line : pelo::profile::records("log"))
            std::puts(qPrintable(line["text"].toString().left(600)));
    }
    // The proxy goes before the window. If that destroys the window too, the QPointer turns null
    // and the delete does nothing.
    proxy.reset();
    delete window;
}

QVariantMap ShareDialogTest::cloudRequest(const QString &id, const QString &name,
                                          QJsonObject fields)
{
    // These two replace an id or name that the caller has put in the fields.
    fields.insert("id", id);
    fields.insert("name", name);
    QVariantMap request = requestFor(name);
    request.insert({{"fileId", service.addFile(fields)}, {"groupId", "20"}});
    return request;
}

QVariantMap ShareDialogTest::localRequest(const QString &name)
{
    const QString path = writeFile("documents/" + name);
    QVariantMap request = requestFor(name);
    request.insert({{"localPath", path}, {"filePath", path}});
    return request;
}

void ShareDialogTest::open(const QVariantMap &request, QWidget *parent)
{
    // The proxy and its callback are set up once per test, so results from later calls add to the
    // same list.
    if (!proxy) {
        proxy = createProxyFromLibrary();
        proxy->registerHandleWidgetCloseResultFunc(
            [this](auto, const QString &, const QJsonObject &, const QJsonObject &result) {
                results += result;
            });
    }
    ShowWidgetArg arg;
    arg.widgetType = WidgetTypeDef::KNuvCloudWidgetType_ShareWindow;
    arg.extMap = request;
    proxy->showWidget(parent, WidgetProcessMode_InProcess, arg);

    // The dialog is recognised by the start of its class name, and hidden windows are passed over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        const QByteArray className = widget->metaObject()->className();
        if (className.startsWith("KShareWindows") && widget->isVisible())
            window = widget;
    }
    if (!window)
        throw std::runtime_error("No window has opened.");
}

QWidget *ShareDialogTest::page(const QString &name) const
{
    if (!window || window->width() <= 1)
        return nullptr;
    for (QWidget *page : window->findChildren<QWidget *>(name)) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

QAbstractButton *ShareDialogTest::shareSwitch() const
{
    // A switch that is already on gives null, so after a successful click this no longer returns
    // it.
    if (const QWidget *openShare = page("Page_OpenShare")) {
        for (KLiteSwitch *button : openShare->findChildren<KLiteSwitch *>()) {
            if (button->isVisible() && button->isEnabled() && !button->isChecked())
                return button;
        }
    }
    return nullptr;
}

bool ShareDialogTest::turnSwitchOn() const
{
    if (!waitUntil([this] { return shareSwitch(); }))
        return false;
    shareSwitch()->click();
    return true;
}

QString ShareDialogTest::shownLink() const
{
    if (!window || window->width() <= 1)
        return {};
    const QWidget *input = pageInput(window);
    if (!input || !input->isVisible())
        return {};
    // Without an element of that id the script yields undefined, which becomes an empty string
    // here.
    return runScript(window, "document.getElementById('link')?.value").toString();
}

bool ShareDialogTest::showsLinkOf(const QString &fileId)
{
    return waitUntil(
        [&] {
            const QString link = shownLink();
            const QString sid = service.file(fileId).value("link")["sid"].toString();
            // Every string ends with an empty one, so a file without a link must be ruled out
            // first. With sid "abc", a link ending in "/l/abc" matches.
            return !sid.isEmpty() && link.endsWith(sid);
        },
        90000);
}
