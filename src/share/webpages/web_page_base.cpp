#include "share/webpages/web_page_base.h"

#include "core/page_browser.h"
#include "share/common/cooperation_status.h"
#include "share/common/share_source.h"
#include "share/pages/widgets/error_content_widget.h"
#include "share/webpages/account_cookies.h"
#include "share/webpages/preload_container_library.h"
#include "share/webpages/web_page_js_api.h"

#include <ozmlite/web/web_view_container.h>

#include <QStackedLayout>

namespace {

constexpr char preloadKey[] = "knuvcloudmodule";

} // namespace

KNuvShareWebPageBase::KNuvShareWebPageBase(const QString &name, QWidget *parent)
    : KNuvSharePageBase(name, parent)
{
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, &KNuvShareWebPageBase::slot_loadNotifyTimeout);
}

void KNuvShareWebPageBase::setWebData(const QJsonObject &data)
{
    m_webData = data;
}

KxWebViewContainer *KNuvShareWebPageBase::container() const
{
    return m_container;
}

void KNuvShareWebPageBase::createContents(QWidget *loadingContent)
{
    m_loadingContent = loadingContent;
    connect(loadingContent, SIGNAL(sig_close()), this, SLOT(slot_close()));

    auto *errorContent = new KNuvShareErrorContentWidget(this);
    m_errorContent = errorContent;
    connect(errorContent, &KNuvShareErrorContentWidget::sig_close, this,
            &KNuvShareWebPageBase::slot_close);
    connect(errorContent, &KNuvShareErrorContentWidget::sig_retry, this, [this] {
        slot_retry();
        emit sig_dcInfoReport("exception", "click", "retry", {});
    });
}

void KNuvShareWebPageBase::createContainer()
{
    m_container = new KxWebViewContainer(this, 0, objectName(), 0, "heliximg");
}

bool KNuvShareWebPageBase::adoptContainer(const PreloadContainerLibrary &library)
{
    m_container = library.getAvailableContainer(preloadKey);
    if (!m_container) {
        createContainer();
        return false;
    }

    m_container->setWebViewParent(this);
    if (IKxWebView *view = m_container->getWebInterface()) {
        view->setClipboardEnabled(true);
        view->setInputEnabled(true);
    }
    return true;
}

void KNuvShareWebPageBase::createStack(QObject *jsApi)
{
    m_container->setEnableDrag(true);
    m_container->setFocusPolicy(Qt::NoFocus);
    m_container->setJavaScriptObject("clientAPI", jsApi);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins({});
    m_stack->setSpacing(0);
    m_stack->addWidget(m_loadingContent);
    m_stack->addWidget(m_errorContent);
    if (QWidget *view = webView())
        m_stack->addWidget(view);
}

bool KNuvShareWebPageBase::giveContainerBack(const PreloadContainerLibrary &library)
{
    // The page is half destroyed by now, and must hear nothing more from its container.
    if (m_container)
        m_container->disconnect(this);
    if (KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv)
        return false;
    library.recoveryContainer(preloadKey, m_container);
    return true;
}

void KNuvShareWebPageBase::connectCommonCalls(KNuvShareWebPageJsApi *api)
{
    using Api = KNuvShareWebPageJsApi;
    connect(api, &Api::sig_pageClose, this, &KNuvShareWebPageBase::slot_close);
    connect(api, &Api::sig_pageDone, this, &KNuvShareWebPageBase::slot_pageDone);
    connect(api, &Api::sig_openInnerUrl, this, &KNuvShareWebPageBase::slot_openInnerUrl);
}

void KNuvShareWebPageBase::loadInContainer(const QString &address)
{
    if (m_container->isBrowserCreated())
        m_container->loadURL(QUrl(address));
    else
        m_container->createBrowser(address, KxWebViewContainer::OpenLinksInBrowser, 0, false);
}

bool KNuvShareWebPageBase::applyAccountCookies()
{
    return setAccountCookies(m_container, KCloudModuleUtil::getDomainBaseUrl("marlo"));
}

void KNuvShareWebPageBase::setCurrentWidget(QWidget *widget)
{
    if (widget && m_stack)
        m_stack->setCurrentWidget(widget);
}

bool KNuvShareWebPageBase::isCurrent(const QWidget *widget) const
{
    return m_stack && m_stack->currentWidget() == widget;
}

QWidget *KNuvShareWebPageBase::webView() const
{
    return m_container ? m_container->getWebView() : nullptr;
}

void KNuvShareWebPageBase::showErrorContent(const QString &error)
{
    setCurrentWidget(m_errorContent);
    if (std::exchange(m_exceptionReported, true))
        return;
    const QString text = error.isEmpty() ? "web" : QString("web:%1").arg(error);
    emit sig_dcInfoReport("exception", "show", "", {{"exceptionError", text}});
}

void KNuvShareWebPageBase::emitResizeAction(const QSize &size)
{
    pageActionTriggered(ShareEnum::Action_Resize,
                        {{"width", size.width()}, {"height", size.height()}});
}

QJsonObject KNuvShareWebPageBase::pageJumpData(const QString &nextPage) const
{
    QJsonObject data{{"nextPage", nextPage}};
    if (m_pageData.contains("fileInfo")) {
        const QJsonObject fileInfo = m_pageData.value("fileInfo").toObject();
        for (const char *key : {"fileid", "groupid", "fname"})
            data.insert(key, fileInfo.contains(key) ? fileInfo.value(key) : QJsonValue());
    }
    return data;
}

void KNuvShareWebPageBase::forwardCooperationStatus(const QVariantMap &notice)
{
    if (notice.value("coopStatusChanged").toBool()) {
        KNuvShare::updateCooperationStatus(notice.value("fileId").toString(),
                                           notice.value("groupId").toString());
    }
}

void KNuvShareWebPageBase::slot_close()
{
    if (isCurrent(m_errorContent))
        emit sig_dcInfoReport("exception", "click", "close", {});
    else
        emit sig_dcInfoReport("show", "click", "close_share_panel", {});
    m_stages.reportClose();
    KNuvSharePageBase::slot_close();
}

void KNuvShareWebPageBase::slot_pageDone()
{
    m_stages.reportClose();
    pageActionTriggered(ShareEnum::Action_PageDone);
}

void KNuvShareWebPageBase::slot_openInnerUrl(const QString &url)
{
    pageActionTriggered(ShareEnum::Action_openInnerUrl, {{"url", url}});
}
