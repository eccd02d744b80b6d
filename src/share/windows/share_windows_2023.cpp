/*
 * Turns each new set of widget properties into a page and, where needed, a workflow, and keeps the
 * dialog in place while its pages change. The request is loaded into m_state first, and its
 * preload status then picks the route: a dot, a visible window, a preloaded page, immediate
 * sharing or the open-share flow. Placement happens in adjustPosition() when the window is shown
 * and in resizeEvent() when its size changes. m_cornerPlacement links the two halves, because the
 * chosen route decides whether the window goes to a corner or over an anchor.
 */
#include "share/windows/share_windows_2023.h"

#include "core/log.h"
#include "core/widget_helpers.h"
#include "share/common/file_id.h"
#include "share/common/share_source.h"
#include "share/webpages/web_page_base.h"
#include "share/windows/share_request.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/lite_style.h>

#include <QResizeEvent>

using namespace KNuvShare;

namespace {

constexpr int delayInitMs = 300;

} // namespace

KShareWindows2023::KShareWindows2023(QWidget *parent, const QVariantMap &args)
    : KShareBoardWindow(ShareGeneration::Second, parent, args)
{
}

void KShareWindows2023::delayInitUi()
{
    // handleWidgerPropertyChanged() may already have called this method, and a second pass must
    // not build another board.
    if (isSetUp())
        return;
    setAttribute(Qt::WA_DeleteOnClose);
    loadRequest();
    createBoard();
}

void KShareWindows2023::handleWidgerPropertyChanged(const WidgetProperty &, const WidgetProperty &)
{
    usage().requestArrived();
    // Stopped before anything else, so that it cannot fire while the new request is being served.
    m_closePreloadTimer.stop();
    if (isSetUp())
        loadRequest();
    else
        delayInitUi();

    // Only personal accounts get the page that the request names. For others "pageType" is ignored
    // and the company page is used.
    const ShareEnum::PageType type = KZephUtil::instance()->isPersonalAccount()
        ? stringToEnum<ShareEnum::PageType>(m_state.argumentMap.value("pageType").toString())
        : ShareEnum::Page_CompanyShare;

    switch (takePreloadStatus(m_state)) {
    case PreloadStatus::CreateAsDot:
        return becomeDot();
    case PreloadStatus::BecomeVisible:
        return becomeVisible();
    case PreloadStatus::PreloadedAsDot:
        // Set before showPage(), because new pages take their data from pageData. The rest of the
        // start is the same as for a preloaded window.
        m_state.pageData.insert("isDotSize", true);
        [[fallthrough]];
    case PreloadStatus::Preloaded:
        startPreloadedShare(QJsonObject::fromVariantMap(m_state.argumentMap));
        return showPage(type, m_state.shareArgs);
    case PreloadStatus::StartSharing:
        // Must come before the page is shown: adjustPosition() then centres the window over
        // centreAnchor() instead of using the corner.
        m_cornerPlacement = false;
        startWorkFlow(ShareEnum::TriggerShare, m_state.shareArgs);
        return showPage(type, m_state.shareArgs);
    default:
        return handleStartWorkFlow();
    }
}

void KShareWindows2023::handleStartWorkFlow()
{
    if (startOtherThanOpenShare())
        return;
    // Extends shareArgs in place, so it has to run before the workflow receives them.
    addOpenShareQuery(m_state.shareArgs);
    startWorkFlow(ShareEnum::PreCheckoutInfo, m_state.shareArgs);
    showPage(ShareEnum::Page_OpenShare, m_state.pageData);
}

void KShareWindows2023::showPage(ShareEnum::PageType type, const QJsonObject &data)
{
    // With no page for the type, the call changes nothing and the page shown before stays.
    KNuvSharePageBase *page = pages().obtainPage(type);
    if (!page)
        return;
    page->setPageData(QJsonObject(data));
    pages().push(page, type);

    if (!isCloudFileId(m_state.shareArgs.value("fileId").toString()))
        pages().current()->onPageShow();
    if (pages().makeCurrent(page))
        LOG_SHARE("page: %1", page->objectName());
}

void KShareWindows2023::slot_currentContentChanged(KNuvSharePageBase *page)
{
    KShareBoardWindow::slot_currentContentChanged(page);

    // Only web pages use the clean surface. Theme and painting are renewed just when the kind of
    // page changes, so going from one web page to another costs nothing here.
    const bool isWebPage = qobject_cast<KNuvShareWebPageBase *>(page) != nullptr;
    if (getCleanSurfaceFlag() != isWebPage) {
        forceCleanSurfaceFlag(isWebPage);
        page->resetSkeletonTheme();
        update();
    }
}

void KShareWindows2023::adjustPosition(bool)
{
    const QWidget *parent = parentWidget();
    if (currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle) {
        if (parent) {
            // Right edges line up, with a gap below the parent. At 100% scaling, a parent corner
            // at (1000, 600) and a width of 460 put the window at (540, 620).
            move(parent->mapToGlobal(parent->rect().bottomRight())
                 + QPoint(-width(), KLiteStyle::dpiScaledInt(20)));
        }
    } else if (!m_cornerPlacement) {
        // Without an anchor the window stays where it is.
        if (const QWidget *anchor = centreAnchor())
            centreOver(anchor);
    } else if (parent && m_state.argumentMap.value("isRightConner").toBool()) {
        // Makes the visible frame, not its shadow, meet the parent's edge. At 100% scaling, with
        // the parent's corner at (1000, 600), a width of 480 and margins of 10, the window moves
        // to (532, 595) and its visible right edge lies at 1002.
        const QPoint shadow(shadowMargins().right(), -shadowMargins().top());
        move(parent->mapToGlobal(parent->rect().bottomRight() - QPoint(width(), 0)
                                 + KLiteStyle::dpiScaledPoint(2, 5) + shadow));
    }
}

const QWidget *KShareWindows2023::centreAnchor() const
{
    // QWidget::find() knows only widgets of this process, so a foreign or outdated id gives null.
    if (m_state.shareArgs["bNeedRealName"].toBool())
        return QWidget::find(m_state.shareArgs["mainWindowWid"].toVariant().toULongLong());
    if (m_state.pageData["SharePreLoadStatusType"].toInt() != int(PreloadStatus::StartSharing))
        return nullptr;

    const QWidget *anchor = parentWidget();
    // Climbs past window borders to the outermost owner, whereas window() would stop at the first
    // window.
    while (anchor && anchor->parentWidget())
        anchor = anchor->parentWidget();
    return anchor;
}

void KShareWindows2023::showEvent(QShowEvent *event)
{
    // A spontaneous show, such as a restore from the task bar, must leave the window where the
    // user put it.
    if (!event->spontaneous()) {
        adjustPosition(false);
        QTimer::singleShot(delayInitMs, this, &KShareWindows2023::slot_delayInit);
    }
    KShareBoardWindow::showEvent(event);
}

void KShareWindows2023::slot_delayInit()
{
    if (!isSharedFromDocument())
        pages().tryPreloadCollaborationWebPage();
    if (currentShareSource() == ShareEnum::Zephdesk || currentShareSource() == ShareEnum::Corvane)
        KCloudModuleUtil::raiseWindowToTop(this);
}

void KShareWindows2023::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size();
    const bool isNewSize = std::exchange(m_lastSize, size) != size;
    // The first resize has no valid old size, and a size of one pixel or less has no useful
    // centre. Both are remembered in m_lastSize but move nothing.
    if (isNewSize && size.width() > 1 && size.height() > 1 && event->oldSize().isValid()) {
        const QSize growth = size - event->oldSize();
        if (parentWidget())
            centreOver(parentWidget()->window());
        else
            move(pos() - QPoint(growth.width() / 2, growth.height() / 2));
    }
    KShareBoardWindow::resizeEvent(event);
}

void KShareWindows2023::closeEvent(QCloseEvent *event)
{
    // A sign-in that ends after closing then finds no action to replay on this window.
    m_signIn.dropPendingAction();
    KShareBoardWindow::closeEvent(event);
}
