/*
 * Finds, builds, shows and drops the pages of a share window. The layout holds the attached pages,
 * while `m_shown` records, front first, which page was shown as which type, so one preloaded web
 * page can stand under several types. `obtainPage` looks in the layout, then for a page built
 * ahead, and builds one last. `push` records a page, `makeCurrent` puts it on show, and `pop` goes
 * back in the record without showing anything. The window's generation decides which pages exist
 * and how they are wired.
 */
#include "share/windows/page_stack.h"

#include "core/log.h"
#include "core/page_escape.h"
#include "core/switches.h"
#include "share/pages/cancel_widget.h"
#include "share/pages/empty_widget.h"
#include "share/pages/error_widget.h"
#include "share/pages/loading_widget.h"
#include "share/pages/no_share_widget.h"
#include "share/pages/open_share_widget.h"
#include "share/pages/personal_share_widget.h"
#include "share/pages/receive_share_widget.h"
#include "share/pages/send_physical_file.h"
#include "share/webpages/company_share_widget.h"
#include "share/webpages/preload_web_page.h"
#include "share/windows/generation_tables.h"
#include "share/windows/share_request.h"
#include "usagereport/open_pane_timing_collector.h"
#include "zephclient/zeph_util.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QStackedLayout>

using KNuvShare::enumToString;

PageStack::PageStack(ShareWindowContext &window, QStackedLayout *layout)
    : m_window(window)
    , m_generation(window.generation())
    , m_layout(layout)
{
}

KNuvSharePageBase *PageStack::current() const
{
    return qobject_cast<KNuvSharePageBase *>(m_layout->currentWidget());
}

// The top of the record, which can differ from `current()` until `makeCurrent` has run. An empty
// record gives null.
KNuvSharePageBase *PageStack::front() const
{
    return m_shown.value(0).page;
}

KNuvSharePageBase *PageStack::findShown(ShareEnum::PageType type) const
{
    for (const Shown &shown : m_shown) {
        if (shown.type == type)
            return shown.page;
    }
    return nullptr;
}

// Searches the attached pages, shown or not, and lets each page say whether it answers to the
// name; `findShown` goes by the recorded type instead.
KNuvSharePageBase *PageStack::findPage(ShareEnum::PageType type) const
{
    for (int i = 0; i < m_layout->count(); ++i) {
        auto *page = qobject_cast<KNuvSharePageBase *>(m_layout->widget(i));
        if (page && page->isMatchPage(enumToString(type)))
            return page;
    }
    return nullptr;
}

KNuvSharePageBase *PageStack::obtainPage(ShareEnum::PageType type)
{
    KNuvSharePageBase *page = findPage(type);
    return page ? page : createPage(type);
}

// Returns null for a type that the generation does not have or that `buildPage` does not know.
KNuvSharePageBase *PageStack::createPage(ShareEnum::PageType type)
{
    KNuvSharePageBase *page = takeBuiltAhead(type);
    if (!page && hasPage(m_generation, type))
        page = buildPage(type);
    if (!page)
        return nullptr;

    if (m_generation != ShareGeneration::First) {
        page->setPageType(type);
        page->setBackgroundExFlag(false);
    }
    // A preloaded page was attached in `preload` and gets its data in `push`. Attaching it again
    // would connect its signals twice, and each action would run twice.
    if (!qobject_cast<KNuvSharePreLoadWebPage *>(page)) {
        QJsonObject data = m_window.state().pageData;
        data.insert("page", enumToString(type));
        page->setPageData(data);
        attach(page);
    }
    return page;
}

// Types served by a preloaded page are settled before the switch. The dialog is the parent from
// the start, so it owns a page that is not in the layout too.
KNuvSharePageBase *PageStack::buildPage(ShareEnum::PageType type)
{
    for (const WebType webType : {WebType::Collaboration, WebType::Components}) {
        if (KNuvSharePreLoadWebPage::serves(webType, type))
            return buildWebPage(type, webType);
    }

    const QString name = enumToString(type);
    QWidget *parent = m_window.dialog();
    switch (type) {
    case ShareEnum::Page_Error:
        return new KNuvShareErrorWidget(name, parent);
    case ShareEnum::Page_Loading:
        return new KNuvShareLoadingWidget(name, parent);
    case ShareEnum::Page_NoShare:
        return new KNuvShareNoShareWidget(name, parent);
    case ShareEnum::Page_PersonalShare:
        return new KNuvSharePersonalShareWidget(name, parent);
    case ShareEnum::Page_CompanyShare:
        return new KNuvShareCompanyShareWidget(name, parent);
    case ShareEnum::Page_ReceiveShare:
        return new KNuvShareReceiveShareWidget(name, parent);
    case ShareEnum::Page_Cancel:
        return new KNuvShareCancelWidget(name, parent);
    case ShareEnum::Page_OpenShare:
        if (m_generation == ShareGeneration::Newest)
            return new KNuvShareOpenShareWidget(creationData(type), name, parent);
        return new KNuvShareOpenShareWidget(name, parent);
    case ShareEnum::Page_SendPhysicalFile:
        return new KNuvShareSendPhysicalFile(name, parent);
    case ShareEnum::Page_Empty:
        return new KNuvShareEmptyWidget(name, parent);
    default:
        return nullptr;
    }
}

// What the newest open-share page is constructed from. `buildAhead` and `takeBuiltAhead` compare
// this same object, so an argument that the constructor comes to need belongs here, or a stale
// page could be taken. A key absent from the arguments stays absent, which differs from an empty
// value.
QJsonObject PageStack::creationData(ShareEnum::PageType type) const
{
    if (type != ShareEnum::Page_OpenShare || m_generation != ShareGeneration::Newest)
        return {};
    const QJsonObject &arguments = m_window.state().shareArgs;
    QJsonObject data;
    for (const char *key : {"fileName", "filepath", "sharePermission"}) {
        if (arguments.contains(key))
            data.insert(key, arguments.value(key));
    }
    return data;
}

void PageStack::buildAhead(ShareEnum::PageType type)
{
    // Dropped even if the new type then turns out not to be one that can be built ahead.
    dropBuiltAhead(QString("another is built in its place"));
    // Without co-op V2 the open-share page starts its loading time limit as it is made.
    if (type != ShareEnum::Page_OpenShare || !hasPage(m_generation, type)
        || !KCloudModuleUtil::isShareCoopV2()) {
        return;
    }
    // Read before the page is built, so that an input changing during the building shows up as a
    // difference later.
    const PageInputs inputs = PageInputs::now(creationData(type), m_window.dialog());
    // Built but not attached: `findPage` cannot find it yet, and its type, data and connections
    // come in `createPage` once it is taken.
    KNuvSharePageBase *page = buildPage(type);
    if (!page)
        return;
    // Not yet a page of the window: a child that is not hidden would show with it.
    page->hide();
    // Qt makes the accessibility interface of every widget that shows, whether or not anything
    // listens; made now, they are there when the page shows.
    QAccessible::queryAccessibleInterface(page);
    for (QWidget *widget : page->findChildren<QWidget *>())
        QAccessible::queryAccessibleInterface(widget);
    m_builtAhead = BuiltAhead{page, type, inputs};
}

// A page of another type is left waiting. One of the right type is either handed over or deleted,
// so it is never offered twice.
KNuvSharePageBase *PageStack::takeBuiltAhead(ShareEnum::PageType type)
{
    if (!m_builtAhead || m_builtAhead->type != type)
        return nullptr;
    KNuvSharePageBase *page = m_builtAhead->page;
    if (!page) {
        m_builtAhead.reset();
        return nullptr;
    }
    QStringList reasons =
        m_builtAhead->inputs.differences(PageInputs::now(creationData(type), m_window.dialog()));
    // A page made now would come last in the window's order of focus.
    const QWidget *last = m_window.dialog()->previousInFocusChain();
    // The focus chain is a ring, so the widget before the dialog is the last one. It must be the
    // page or something inside it.
    if (last != page && !page->isAncestorOf(last))
        reasons << "focus order";
    if (!reasons.isEmpty()) {
        // A changed font and a later widget are logged as "font, focus order changed".
        dropBuiltAhead(reasons.join(", ") + " changed");
        return nullptr;
    }
    // Only the record goes; the page lives on as a child of the dialog.
    m_builtAhead.reset();
    LOG_SHARE("%1 built ahead is taken", page->objectName());
    return page;
}

void PageStack::dropBuiltAhead()
{
    dropBuiltAhead(QString("the request asked for another page"));
}

void PageStack::dropBuiltAhead(const QString &reason)
{
    if (!m_builtAhead)
        return;
    if (KNuvSharePageBase *page = m_builtAhead->page) {
        LOG_SHARE("%1 built ahead is dropped: %2", page->objectName(), reason);
        // Deleted at once, unlike in `clearPageStack`: the page was never attached, so none of its
        // signals can have led here through `attach`.
        delete page;
    }
    m_builtAhead.reset();
}

// Gives the shared preloaded page where there is one, and otherwise a web page of its own for the
// type. Asking for preloading first may create the shared page in this very call.
KNuvSharePageBase *PageStack::buildWebPage(ShareEnum::PageType type, WebType webType)
{
    const bool isFeature = webType == WebType::Components;
    if (m_generation == ShareGeneration::Newest && isFeature && KCloudModuleUtil::isShareCoopV2())
        preloadFeatureWebPage();
    else if (m_generation != ShareGeneration::First)
        tryPreloadCollaborationWebPage();

    // Still null if preloading was declined, as for an account that is not personal or with
    // preloading switched off.
    if (KNuvSharePageBase *preloaded = isFeature ? m_featurePage : m_collaborationPage)
        return preloaded;
    return new KNuvShareWebPage(enumToString(type), m_window.dialog());
}

// The connections have this object as context, which is what lets `clearPageStack` cut them with
// one `disconnect`.
void PageStack::attach(KNuvSharePageBase *page)
{
    connect(page, &KNuvSharePageBase::sig_pageAction, this,
            [this](const QJsonObject message) { m_window.slot_pageAction(message); });
    connect(page, &KNuvSharePageBase::sig_dcInfoReport, this,
            [this](const QString &type, const QString &action, const QString &operation,
                   const QJsonObject &extra) {
                m_window.slot_dcInfoReport(type, action, operation, extra);
            });

    // Of the preloaded pages, only the newest window's collaboration page shows toasts.
    const bool showsToasts = qobject_cast<KNuvSharePreLoadWebPage *>(page)
        ? m_generation == ShareGeneration::Newest && page->isMatchPage("Page_Setting")
        : m_generation != ShareGeneration::First;
    if (showsToasts) {
        connect(page, &KNuvSharePageBase::sig_showToast, this,
                [this](int type, const QString &text, const QPoint &offset) {
                    m_window.doShowToast(ToastType(type), text, offset, 3000);
                });
    }
    m_layout->addWidget(page);
}

// The preloaded page gets its data before its type is set, since the same page may last have
// served another type.
void PageStack::push(KNuvSharePageBase *page, ShareEnum::PageType type)
{
    if (auto *preloaded = qobject_cast<KNuvSharePreLoadWebPage *>(page)) {
        const ShareState &state = m_window.state();
        if (type != ShareEnum::Page_PersonalCollaborationWeb)
            preloaded->setPageData(state.pageData);
        if (m_generation == ShareGeneration::Newest)
            preloaded->setPageInitData(state.shareArgs);
        preloaded->setWebPageType(type);
    }
    // Each type stands in the record once at most: pushing B onto [A, B] gives [B, A].
    forget(type);
    m_shown.prepend({page, type});
}

// Returns false when the page was already on show, in which case focus and timers are left alone.
bool PageStack::makeCurrent(KNuvSharePageBase *page)
{
    // A first page is current from the moment it is added, and is a page of its window all the
    // same.
    if (m_generation != ShareGeneration::First)
        page->clearThemeClass();
    if (page == current())
        return false;
    // What the page on show waited for is over once the window has gone on to another page.
    if (auto *left = qobject_cast<KNuvShareOpenShareWidget *>(current()))
        left->stopLoadingTimeout();
    // Must follow the lines above, because `current()` names the new page from here on.
    m_layout->setCurrentWidget(page);
    page->setFocus(Qt::ActiveWindowFocusReason);
    return true;
}

// Goes through all attached pages, since an open-share page may be waiting while another is on
// show.
void PageStack::endWaitForAnswer()
{
    for (int i = 0; i < m_layout->count(); ++i) {
        if (auto *page = qobject_cast<KNuvShareOpenShareWidget *>(m_layout->widget(i)))
            page->endWaitForAnswer();
    }
}

// Returns the page that is then in front, for the caller to show. The last page is never removed:
// with fewer than two on record the result is null and nothing changes. From [C, B, A], popping C
// gives B, while popping B leaves C in front.
KNuvSharePageBase *PageStack::pop(ShareEnum::PageType type)
{
    if (m_shown.size() < 2)
        return nullptr;

    // A page that has switched its own tab is left under another type than it was shown with.
    if (front() && front()->isMatchPage(enumToString(type)))
        m_shown.removeFirst();
    else
        forget(type);
    return front();
}

void PageStack::forget(ShareEnum::PageType type)
{
    const auto isOfType = [type](const Shown &shown) { return shown.type == type; };
    m_shown.erase(std::remove_if(m_shown.begin(), m_shown.end(), isOfType), m_shown.end());
}

// The web pages kept here stay in the layout, so `findPage` finds them again without a new load,
// though the record no longer lists them.
void PageStack::clearPageStack()
{
    m_shown.clear();
    // Counts down, because removing a page shifts the ones after it.
    for (int i = m_layout->count() - 1; i >= 0; --i) {
        QWidget *page = m_layout->widget(i);
        if (page == m_collaborationPage || page == m_featurePage
            || qobject_cast<KNuvShareCompanyShareWidget *>(page)) {
            continue;
        }
        // Later, since the page may be the one whose signal has led here.
        page->disconnect(this);
        // Out of the layout at once, so that `findPage` cannot return a page that is waiting for
        // its deletion.
        m_layout->removeWidget(page);
        page->deleteLater();
    }
}

// Tells only the pages on record; an attached page that is not among them keeps its style.
void PageStack::clearAnalogPopupStyle()
{
    for (const Shown &shown : qAsConst(m_shown)) {
        if (shown.page)
            shown.page->setPageData({{"windowStyle", QJsonObject{{"analogPopupStyle", false}}}});
    }
}

// The collaboration page outlives `clearPageStack`, and would otherwise carry the former file's id
// along.
void PageStack::forgetFile()
{
    if (m_collaborationPage)
        m_collaborationPage->clearFileId();
}

void PageStack::tryPreloadCollaborationWebPage()
{
    if (KZephUtil::instance()->isPersonalAccount())
        preloadWebPages();
}

// Works once per window, as the collaboration page is kept from then on. Older windows load the
// feature page right behind it; the newest waits for the first page's notice.
void PageStack::preloadWebPages()
{
    if (m_collaborationPage || !isPreloadEnabled())
        return;

    const bool isNewest = m_generation == ShareGeneration::Newest;
    if (isNewest) {
        KOpenPaneTimingCollector::instance()->setPreload(
            m_window.state().shareArgs.value("showCollaborationWeb").toBool());
    }
    m_collaborationPage = preload("Page_Setting", WebType::Collaboration);
    if (!isNewest)
        return preloadFeatureWebPage();

    // The newest window lets the page that the user waits for load first.
    connect(m_collaborationPage, &KNuvSharePreLoadWebPage::sig_pageNotify, this,
            &PageStack::slot_initFeaturePage);
}

// The conditions are asked when the notice arrives. A window shared from a document gets no
// feature page here, but `buildWebPage` may still make one on demand.
void PageStack::slot_initFeaturePage()
{
    if (KZephUtil::instance()->isPersonalAccount() && !isSharedFromDocument())
        preloadFeatureWebPage();
}

// Does nothing once the page exists, so repeated notices do no harm.
void PageStack::preloadFeatureWebPage()
{
    if (!m_featurePage)
        m_featurePage = preload("Page_WeChat", WebType::Components);
}

KNuvSharePreLoadWebPage *PageStack::preload(const QString &name, WebType webType)
{
    const QJsonObject &arguments = m_window.state().shareArgs;
    const bool isFirst = m_generation == ShareGeneration::First;
    const bool showCollaborationWeb = isFirst || arguments["showCollaborationWeb"].toBool();
    auto *page = new KNuvSharePreLoadWebPage(name, webType, showCollaborationWeb, arguments,
                                             m_window.dialog());

    // Both preloaded pages in the second generation, only the collaboration page in a later one,
    // and neither in the first.
    const bool announcesSwitch =
        m_generation == ShareGeneration::Second || (!isFirst && webType == WebType::Collaboration);
    if (announcesSwitch && showCollaborationWeb && isSharedFromDocument()) {
        page->setLoadingText(
            QCoreApplication::translate("KShareWindows", "Switching To Collaboration Mode"));
    }
    // An embedded window has no filter for Escape, and leaves the key with its page.
    if (!m_window.dialog()->property("willBeEmbedded").toBool())
        passEscapeToWindow(page->container(), m_window.dialog());
    // Attached while still loading, so `findPage` can return it from now on and `createPage` need
    // not attach it.
    attach(page);
    return page;
}
