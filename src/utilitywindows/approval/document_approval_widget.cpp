#include "utilitywindows/approval/document_approval_widget.h"

#include "core/conversions.h"
#include "core/page_escape.h"
#include "core/skin.h"
#include "core/web_js_api.h"
#include "share/pages/widgets/error_content_widget.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "share/procedures/share_urls.h"
#include "share/webpages/account_cookies.h"
#include "utilitywindows/approval/company_collaborators_widget.h"
#include "utilitywindows/approval/document_approval_page_js_api.h"

#include <ozmlite/web/web_view_container.h>
#include <ozmlite/widgets/lite_style.h>

#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Window = KDocumentApprovalWidget;

constexpr int notifyTimeoutMs = 10000;
constexpr int httpOk = 200;
constexpr QMargins pageMargins(24, 18, 24, 24);

// By PageType: what the approval page calls it, and its content size.
constexpr struct
{
    const char *name;
    QSize size;
} pages[] = {
    {"openCooperation", {454, 317}},
    {"coopCollaborators", {406, 453}},
    {"CompanyShare", {600, 628}},
    {"companyCollaborators", {408, 402}},
};

bool isCompanyPage(Window::PageType type)
{
    return type == Window::Page_CompanyShare || type == Window::Page_CompanyCollaborators;
}

QString approvalUrl()
{
    const QString site = getOnlineDocsBaseUrl();
    return site.isEmpty() ? site : site + "/pcsharefile/shareV3Approval?source=newsharev3";
}

} // namespace

KDocumentApprovalWidget::KDocumentApprovalWidget(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args, Qt::Dialog | Qt::FramelessWindowHint)
{
    m_loadNotifyTimer.setSingleShot(true);
    m_loadNotifyTimer.setInterval(notifyTimeoutMs);
    m_loadNotifyTimer.callOnTimeout(this, &Window::showErrorPage);
}

void KDocumentApprovalWidget::handleWidgerPropertyChanged(const WidgetProperty &,
                                                          const WidgetProperty &newProperty)
{
    if (!m_stack)
        delayInitUi();
    else if (!newProperty.ExtMap.isEmpty() && readWidgetArgs())
        reloadApprovalPage();
}

bool KDocumentApprovalWidget::readWidgetArgs()
{
    const QVariantMap args = getWidgetProperty().ExtMap;
    const auto before = m_document;
    for (const char *key : {"fileId", "fileName", "appId", "postData"})
        m_document[key] = args[key].toString();
    return m_document != before;
}

void KDocumentApprovalWidget::delayInitUi()
{
    if (m_stack)
        return;
    KNuvCloudSkin::instance();
    resizeContent(KLiteStyle::dpiScaledSize(pages[m_current].size));
    installWindowFilters();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("please restart the collaboration"));

    m_stack = new QStackedWidget(this);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    readWidgetArgs();
    initPages();
    attachContentWidget(m_stack);
    setAreaDragable(true);
}

void KDocumentApprovalWidget::initPages()
{
    auto *loading = new KNuvShareLoadingContentWidget(this);
    connect(loading, &KNuvShareLoadingContentWidget::sig_close, this, &Window::close);
    m_loadingPage = addPage(loading, pageMargins);

    auto *error = new KNuvShareErrorContentWidget(this);
    connect(error, &KNuvShareErrorContentWidget::sig_close, this, &Window::close);
    connect(error, &KNuvShareErrorContentWidget::sig_retry, this, &Window::slot_retry);
    m_errorPage = addPage(error, pageMargins);

    initWebView();
    m_stack->setCurrentWidget(m_loadingPage);
    m_loadNotifyTimer.start();
}

void KDocumentApprovalWidget::initWebView()
{
    using Container = KxWebViewContainer;

    m_container = new Container(this, 0, objectName(), 0, "heliximg");
    connect(m_container, &Container::browserCreated, this, &Window::slot_browserCreated);
    connect(m_container, &Container::loadStart, this, [this] { m_pageHasNotified = false; });
    connect(m_container, &Container::loadFinished, this, &Window::slot_loadFinished);
    connect(m_container, &Container::loadError, this, &Window::showErrorPage);
    connect(m_container, &Container::loadFinishedWithCode, this,
            &Window::slot_loadFinishedWithCode);

    m_container->setJavaScriptObject("clientAPI", createJsApi(this, m_container));
    passEscapeToWindow(m_container, this);
    m_container->setEnableDrag(true);
    m_container->setFocusPolicy(Qt::NoFocus);
    m_webHolder = addPage(m_container->getWebView(), {});
    m_container->createBrowser(approvalUrl());
}

KNuvDocumentApprovalPageJsApi *KDocumentApprovalWidget::createJsApi(QObject *parent,
                                                                    KxWebViewContainer *container)
{
    using Api = KNuvDocumentApprovalPageJsApi;

    auto *api = new Api(parent, container);
    connect(api, &Api::sig_pageClose, this, &Window::close);
    connect(api, &Api::sig_pageJump, this, &Window::slot_pageJump);
    connect(api, &Api::sig_webSizeRequest, this, &Window::slot_webSizeRequest);
    connect(api, &Api::sig_pageNotify, this, &Window::slot_pageNotify);
    connect(api, &Api::sig_showCallBackAdd, this, &Window::slot_showCallBackAdd);
    connect(api, &Api::sig_showToast, this, [this](const QString &type) { m_toasts.show(type); });
    connect(this, &Window::sig_notifyToWeb, api, &Api::slot_notifyToWeb);
    return api;
}

QWidget *KDocumentApprovalWidget::addPage(QWidget *content, const QMargins &margins)
{
    auto *page = new QWidget(m_stack);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    layout->addWidget(content);
    m_stack->addWidget(page);
    return page;
}

void KDocumentApprovalWidget::showErrorPage()
{
    m_stack->setCurrentWidget(m_errorPage);
}

void KDocumentApprovalWidget::reloadApprovalPage()
{
    m_pageHasNotified = false;
    if (m_container->isBrowserCreated())
        m_container->loadURL(approvalUrl());
    m_stack->setCurrentWidget(m_loadingPage);
    // A page that loads but never notifies would otherwise leave the loading page up for good.
    m_loadNotifyTimer.start();
}

void KDocumentApprovalWidget::applyCookies()
{
    setAccountCookies(m_container, getOnlineDocsBaseUrl());
}

void KDocumentApprovalWidget::switchPage(PageType type, const QJsonObject &data)
{
    const bool hasChanged = type != m_current;
    if (hasChanged) {
        m_previous = std::exchange(m_current, type);
        resizeContent(KLiteStyle::dpiScaledSize(pages[type].size));
    }
    setObjectName(KNuvShare::enumToString(type));
    if (isCompanyPage(type))
        showCompanyPage(data);
    else
        showApprovalPage(hasChanged);
}

void KDocumentApprovalWidget::showApprovalPage(bool refresh)
{
    if (const QString fileId = m_document["fileId"]; !fileId.isEmpty()) {
        QJsonObject webData = {
            {"fid", fileId.toLongLong()},
            {"appId", m_document["appId"]},
            {"postData", m_document["postData"]},
            {"page", pages[m_current].name},
            // The page knows the light skin as "write".
            {"skin", KNuvCloudSkin::instance()->isDarkSkin() ? "dark" : "write"},
        };
        if (refresh)
            webData["refresh"] = true;
        emit sig_notifyToWeb("showMessageInfo", KCloudModuleUtil::jsonObjectToString(webData));
    }
    m_stack->setCurrentWidget(m_webHolder);
}

void KDocumentApprovalWidget::showCompanyPage(const QJsonObject &data)
{
    KNuvSharePageBase *&page = m_companyPages[m_current];
    if (!page) {
        page = m_current == Page_CompanyShare
            ? new KNuvShareCompanyShareWidget(objectName(), this)
            : new KNuvShareCompanyCollaboratorsWidget(objectName(), this);
        connect(page, &KNuvSharePageBase::sig_pageAction, this, &Window::slot_pageAction);
        m_stack->addWidget(page);
    }
    page->setPageData({{"fileInfo", QJsonObject{{"fileid", m_document["fileId"]}}}});
    if (m_current == Page_CompanyCollaborators)
        page->setWebData(data);
    m_stack->setCurrentWidget(page);
}

void KDocumentApprovalWidget::resizeContent(const QSize &size)
{
    // A window without an area could not be closed, and one larger than the screen not moved.
    if (!size.isEmpty())
        setFixedContentSize(size.boundedTo(KCloudModuleUtil::availableScreenSize(this)));
}

void KDocumentApprovalWidget::resizeEvent(QResizeEvent *event)
{
    if (std::exchange(m_lastSize, event->size()) != event->size() && event->oldSize().isValid()) {
        const QSize growth = event->size() - event->oldSize();
        move(x() - growth.width() / 2, y() - growth.height() / 2);
    }
    KNuvCloudWidgetBase::resizeEvent(event);
}

void KDocumentApprovalWidget::slot_retry()
{
    if (!m_pageHasNotified)
        return reloadApprovalPage();
    m_loadNotifyTimer.start();
    switchPage(m_current);
}

void KDocumentApprovalWidget::slot_pageJump(const QString &name, const QJsonObject &data)
{
    if (name.isEmpty())
        return;
    const auto *page = std::find_if(std::begin(pages), std::end(pages),
                                    [&](const auto &page) { return name == page.name; });
    switchPage(page == std::end(pages) ? Page_0penCooperation : PageType(page - pages), data);
}

void KDocumentApprovalWidget::slot_webSizeRequest(int width, int height)
{
    const QMargins margins = m_current == Page_CoopCollaborators ? QMargins() : pageMargins;
    m_webHolder->layout()->setContentsMargins(KLiteStyle::dpiScaledMargins(margins));
    // Bounded before the margins and the scale are applied, which could make a huge length
    // overflow.
    const QSize request = QSize(width, height).boundedTo(KCloudModuleUtil::screenRoom(this));
    resizeContent(KLiteStyle::dpiScaledSize(request.grownBy(margins)));
}

void KDocumentApprovalWidget::slot_pageNotify()
{
    m_pageHasNotified = true;
    m_loadNotifyTimer.stop();
    m_stack->setCurrentWidget(m_webHolder);
}

void KDocumentApprovalWidget::slot_showCallBackAdd()
{
    switchPage(m_current);
}

void KDocumentApprovalWidget::slot_browserCreated()
{
    applyCookies();
    // The view is on a hidden page, and has not been laid out yet.
    QRect strip = QRect({}, contentSize()) - KLiteStyle::dpiScaledMargins(24, 18, 40, 0);
    strip.setHeight(KLiteStyle::dpiScaledInt(80));
    m_container->addDragArea(strip);
}

void KDocumentApprovalWidget::slot_loadFinished(bool ok)
{
    if (ok)
        applyCookies();
    else
        showErrorPage();
}

void KDocumentApprovalWidget::slot_loadFinishedWithCode(const QUrl &, int code)
{
    if (code != httpOk)
        showErrorPage();
}

void KDocumentApprovalWidget::slot_pageAction(const QJsonObject &message)
{
    // A page that has been left may still finish its load, and ask for its size.
    if (!isCompanyPage(m_current) || message["page"] != objectName())
        return;
    const QJsonValue trigger = message["trigger"];
    const auto action =
        KNuvShare::stringToEnum<ShareEnum::PageAction>(trigger["action"].toString());
    if (action == ShareEnum::Action_PageClose)
        switchPage(m_previous);
    else if (action == ShareEnum::Action_Resize)
        resizeContent({trigger["data"]["width"].toInt(), trigger["data"]["height"].toInt()});
}
