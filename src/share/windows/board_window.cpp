#include "share/windows/board_window.h"

#include "core/skin.h"
#include "core/web_js_api.h"
#include "share/pages/page_base.h"
#include "share/windows/page_scroll_area.h"

#include <ozmlite/widgets/lite_style.h>

#include <QResizeEvent>
#include <QStackedLayout>

namespace {

constexpr int dotLifetimeMs = 20000;

// Qt turns updates back on for the window before its children, and a window without a
// translucent background that is marked first is painted once on its own and then again with
// its children. Children first makes it one pass.
void enableUpdatesChildrenFirst(QWidget *window)
{
    if (window->updatesEnabled())
        return;
    window->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
    window->setAttribute(Qt::WA_UpdatesDisabled, false);
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && !child->testAttribute(Qt::WA_ForceUpdatesDisabled))
            child->setUpdatesEnabled(true);
    }
    window->update();
}

} // namespace

KShareBoardWindow::KShareBoardWindow(ShareGeneration generation, QWidget *parent,
                                     const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args, Qt::Dialog | Qt::FramelessWindowHint)
    , ShareWindowCore(generation, this, this)
{
    m_closePreloadTimer.setSingleShot(true);
    connect(&m_closePreloadTimer, &QTimer::timeout, this, &QWidget::close);
}

void KShareBoardWindow::createBoard()
{
    KNuvCloudSkin::instance();
    if (isWidgetWillEmbed())
        setProperty("willBeEmbedded", true);
    installWindowFilters();

    Qt::WindowFlags flags = prepareFrame();
    if (m_state.argumentMap.contains("windowFlags"))
        flags = Qt::WindowType(m_state.argumentMap.value("windowFlags").toUInt());
    setWindowFlags(isWidgetWillEmbed() ? Qt::Widget : flags);

    createPageStack();
    // The page stack is the context because pages are still removed after this class has gone.
    connect(pageArea()->pageLayout(), &QStackedLayout::currentChanged, &pages(), [this] {
        if (KNuvSharePageBase *page = pages().current())
            slot_currentContentChanged(page);
    });
    if (!isWidgetWillEmbed()) {
        attachContentWidget(pageArea());
        setAreaDragable(true);
    }
}

void KShareBoardWindow::resizeEvent(QResizeEvent *event)
{
    // A dot is there to be unseen. Painting one would cost the window its backing store, which the
    // full size would then have to build again.
    if (isWindow() && event->size() == dotSize)
        setUpdatesEnabled(false);
    else if (isWindow())
        enableUpdatesChildrenFirst(this);
    KNuvCloudWidgetBase::resizeEvent(event);
}

void KShareBoardWindow::slot_currentContentChanged(KNuvSharePageBase *page)
{
    setAreaDragable(page->isAreaDragable());
    fitCurrentPage();
}

QRect KShareBoardWindow::contentWindowRect(const QRect &rect) const
{
    return rect.isValid() ? rect.adjusted(0, 0, 0, -int(KLiteStyle::dpiScaled(1.0) + 1.0)) : rect;
}

void KShareBoardWindow::setPageContentSize(const QSize &wanted)
{
    if (!wanted.isValid() || !isSetUp())
        return;
    // A dot shows nothing of its page, which keeps its size and so need not be laid out twice more,
    // small and then at the size that it grows to.
    if (wanted == dotSize)
        return setFixedSize(dotSize);
    // On a small screen the window goes no further than the screen's edge, and the page scrolls.
    const QSize size = pageArea()->fit(
        wanted, KCloudModuleUtil::availableScreenSize(this).shrunkBy(shadowMargins()));
    if (contentWidget() && size.width() > dotSize.width() && size.height() > dotSize.height())
        setFixedContentSize(size);
    else
        setFixedSize(size);
}

void KShareBoardWindow::resizeToPage(const QSize &size)
{
    if (m_state.pageData.value("isDotSize").toBool())
        setFixedSize(dotSize);
    else
        setPageContentSize(size);
}

void KShareBoardWindow::fitCurrentPage()
{
    if (const QWidget *page = pages().current())
        resizeToPage(page->sizeHint());
}

void KShareBoardWindow::showPageBelow(KNuvSharePageBase *page)
{
    resizeToPage(page->sizeHint());
    pages().makeCurrent(page);
}

void KShareBoardWindow::centreOver(const QWidget *anchor)
{
    move(anchor->mapToGlobal({(anchor->width() - width()) / 2, (anchor->height() - height()) / 2}));
}

void KShareBoardWindow::becomeDot()
{
    m_state.pageData.insert("isDotSize", true);
    resizeToPage(dotSize);
    adjustPosition(false);
    m_closePreloadTimer.start(dotLifetimeMs);
}

void KShareBoardWindow::becomeVisible()
{
    m_state.pageData.insert("isDotSize", false);
    fitCurrentPage();
}

void KShareBoardWindow::startPreloadedShare(QJsonObject input)
{
    for (QJsonObject *object : {&m_state.pageData, &m_state.shareArgs, &input})
        object->insert("needNotifyAppPersonWebPageLoadStatus", true);
    startWorkFlow(ShareEnum::TriggerShare, input);
}

bool KShareBoardWindow::startOtherThanOpenShare()
{
    const QJsonObject arguments = m_state.shareArgs;
    if (arguments["bNeedRealName"].toBool()) {
        showPage(ShareEnum::Page_Empty, {});
        startWorkFlow(ShareEnum::RealNameAuthentication, m_state.shareArgs);
    } else if (arguments["pageType"] == "Page_SendPhysicalFile") {
        showPage(ShareEnum::Page_SendPhysicalFile,
                 {{"fileInfo", QJsonObject{{"fname", arguments["fileName"]}}}});
    } else if (arguments["pageType"] == "Page_OpenShare") {
        return false;
    }
    return true;
}

void KShareBoardWindow::addOpenShareQuery(QJsonObject &arguments)
{
    arguments.insert("from", "preview");
    arguments.insert("include", "group");
    arguments.insert("bGetCooperationFlag", "true");
}
