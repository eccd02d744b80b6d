/*
 * Holds the state of the current share request and connects the dialog with its pages, workflows,
 * jobs and sign-in. loadRequest() fills m_state from the widget's properties, the collaborators
 * read and extend it through the window context, and forgetRequest() empties it. Page actions go
 * out through m_actions, while results of workflows and of the window's own jobs come together in
 * handleWorkFlowOutput(). createPageStack() has to run before pages are used, since only
 * frontPage() copes with an absent stack.
 */
#include "share/windows/window_core.h"

#include "share/common/json_ids.h"
#include "share/common/share_source.h"
#include "share/pages/page_base.h"
#include "share/windows/jobs/jobs.h"
#include "share/windows/page_scroll_area.h"
#include "share/windows/share_request.h"
#include "share/windows/window_log.h"
#include "share/windows/window_notices.h"
#include "share/windows/workflow_output.h"
#include "widgetservice/widget_logic.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/widgets/lite_style.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QSet>

// The collaborators receive this object while it is still being built. Their constructors may keep
// the reference, but a virtual call through it would not yet reach the final window class.
ShareWindowCore::ShareWindowCore(ShareGeneration generation, QDialog *dialog,
                                 KNuvCloudWidgetLogic *logic)
    : m_signIn(*this)
    , m_generation(generation)
    , m_dialog(dialog)
    , m_logic(logic)
    , m_usage(*this)
    , m_workFlows(*this)
    , m_actions(*this)
    , m_jobs(std::make_unique<ShareJobs>(*this))
{
}

// Defined here because ShareJobs is a complete type in this file, which deleting it requires.
ShareWindowCore::~ShareWindowCore() = default;

void ShareWindowCore::createPageStack()
{
    m_pageArea = new PageScrollArea(m_dialog);
    m_pages = std::make_unique<PageStack>(*this, m_pageArea->pageLayout());
    // The page stack is the connection's context, so the connection ends with the stack and the
    // lambda is not called afterwards.
    QObject::connect(
        KZephUtil::instance(), &KZephUtil::signal_UserThumbnailLoaded, m_pages.get(),
        [this](const QJsonObject &thumbnails) { slot_notifyUserThumbnail(thumbnails); });
}

void ShareWindowCore::loadRequest()
{
    loadWidgetArgs(m_state, m_logic->getWidgetProperty().ExtMap, m_generation);
    initShareData(m_state, m_generation);
    updateShareSource(m_state, m_generation);

    // The caller's objects are sure to be alive only now.
    const QVariantMap &arguments = m_state.argumentMap;
    // The map is read through a const reference, so an absent key gives a null pointer and is not
    // inserted.
    m_receiverObject = arguments["receiverObject"].value<QObject *>();
    m_embeddedAnchor = qobject_cast<QWidget *>(arguments["shareButtonWidget"].value<QObject *>());
}

Qt::WindowFlags ShareWindowCore::prepareFrame()
{
    m_dialog->setWindowTitle(QCoreApplication::translate("KShareWindows", "share file"));
    const bool isTool = KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle;
    m_dialog->resize(KLiteStyle::dpiScaledSize(460, isTool ? 278 : 326));
    // The flags are returned, not set: applying them is left to the caller.
    return (isTool ? Qt::Tool : Qt::Dialog) | Qt::FramelessWindowHint;
}

void ShareWindowCore::forgetRequest()
{
    m_pages->clearPageStack();
    m_workFlows.clear();
    m_usage.resetLinkState();
    m_signIn.dropPendingAction();
    // The arrow is essential. It resets the jobs object and keeps it, whereas a dot would destroy
    // it and leave a null pointer for the next request.
    m_jobs->reset();
    // Comes last, so that the clean-up steps above still find the state of the request they end.
    m_state = {};
}

void ShareWindowCore::refreshPage(const QJsonObject &data)
{
    // Only the current page gets the data. It is not kept in pageData, so a page created later
    // will not have it unless the caller stores it there too.
    if (KNuvSharePageBase *page = m_pages->current()) {
        logForWindow(*this, __func__, QString("page: %1").arg(page->objectName()));
        page->setPageData(data);
    }
}

KNuvSharePageBase *ShareWindowCore::frontPage() const
{
    return m_pages ? m_pages->front() : nullptr;
}

void ShareWindowCore::startWorkFlow(ShareEnum::PageWorkFlow flow, const QJsonObject &params)
{
    m_workFlows.startWorkFlow(flow, params);
}

void ShareWindowCore::workFlowDataChanged(ShareEnum::PageWorkFlow flow, bool ok,
                                          const QJsonObject &output)
{
    handleWorkFlowOutput(*this, ok, output, flow);
}

void ShareWindowCore::slot_dataChanged(bool ok, const QJsonObject &output)
{
    // No workflow is named here, which is how the handler can tell a job's output from that of a
    // workflow.
    handleWorkFlowOutput(*this, ok, output, std::nullopt);
}

void ShareWindowCore::slot_pageAction(const QJsonObject &message)
{
    m_actions.slot_pageAction(message);
}

void ShareWindowCore::handleOtherPageAction(ShareEnum::PageAction action, const QJsonObject &data)
{
    m_actions.handleOtherPageAction(action, data);
}

void ShareWindowCore::slot_dcInfoReport(const QString &type, const QString &action,
                                        const QString &operation, const QJsonObject &extra)
{
    m_usage.report(type, action, operation, extra);
}

void ShareWindowCore::doShowToast(ToastType type, const QString &text, const QPoint &offset,
                                  int durationMs)
{
    showWindowToast(*this, type, text, offset, durationMs);
    // In the newest window an error also means that the switch must not stay on.
    if (type == ToastType::Error && m_generation == ShareGeneration::Newest)
        resetShareSwitchButton();
}

void ShareWindowCore::resetShareSwitchButton()
{
    // Does nothing unless the open-share page is among the shown ones. The switch is changed by
    // page data, not by a direct call.
    if (KNuvSharePageBase *page = m_pages->findShown(ShareEnum::Page_OpenShare)) {
        const QJsonObject off{{"updateShareSwitchButton", true}, {"SwitchButtonSetChecked", false}};
        page->setPageData({{"shareButton", off}});
    }
}

void ShareWindowCore::doLogin(const QJsonObject &data)
{
    // The sign-in takes the focus, at which a popup would close.
    if (m_generation == ShareGeneration::Newest)
        m_pages->clearAnalogPopupStyle();
    m_signIn.doLogin(data);
}

void ShareWindowCore::storeCloseResult(const QJsonObject &result)
{
    m_logic->setCloseResult(result);
}

QWidget *ShareWindowCore::shareButtonWidget() const
{
    // Either result can be null: the anchor when the host gave none or has destroyed it, the
    // parent when the dialog has none.
    return isWidgetWillEmbed() ? m_embeddedAnchor.data() : m_dialog->parentWidget();
}

QPoint ShareWindowCore::rightCornerPos() const
{
    return m_dialog->pos();
}

bool ShareWindowCore::isWidgetWillEmbed() const
{
    // An absent "widgetWillEmbed" counts as false, and older windows are never embedded, whatever
    // the request says.
    return m_generation == ShareGeneration::Newest && m_state.shareArgs["widgetWillEmbed"].toBool();
}

void ShareWindowCore::changeModality(Qt::WindowModality modality)
{
    // Hiding a dialog that runs modally would end the caller's request.
    const bool runsModally =
        m_logic->getWidgetProperty().WidgetModality == KNuvCloudWidgetsGlobalDef::Modality_Modal;
    if (m_dialog->windowModality() == modality || (runsModally && m_dialog->isVisible()))
        return;

    // Qt applies a new modality to a visible window only when it is shown again. A dialog embedded
    // as a child is no window, so it is not hidden and does not flicker.
    const bool reshow = m_dialog->isVisible() && m_dialog->isWindow();
    if (reshow)
        m_dialog->hide();
    m_dialog->setWindowModality(modality);
    if (reshow)
        m_dialog->show();
}

void ShareWindowCore::slot_notifyUserThumbnail(const QJsonObject &thumbnails)
{
    QJsonObject collaborators = m_state.pageData.value("collaborators").toObject();
    QJsonArray list = collaborators.value("list").toArray();
    const int listed = list.size();

    // A push may hold thousands of people, and the list as many again.
    QSet<QString> ids;
    ids.reserve(listed);
    for (const QJsonValue person : qAsConst(list))
        ids.insert(KNuvShare::idText(person["id"]));
    for (const QJsonValue person : thumbnails["list"].toArray()) {
        // Each accepted id joins the set at once, so a person who occurs twice in the same push is
        // also added once.
        if (const QString id = KNuvShare::idText(person["id"]); !ids.contains(id)) {
            ids.insert(id);
            list.append(person);
        }
    }
    // Nobody new means no refresh of the page.
    if (list.size() == listed)
        return;

    // The count can exceed the loaded list, so it grows by the number of added people instead of
    // being set to the list's size. With a count of 10, 3 listed and 4 pushed of whom one is
    // known, the list grows to 6 and the count to 13.
    collaborators.insert("count", collaborators.value("count").toInt() + list.size() - listed);
    collaborators.insert("list", list);
    // Stored for pages created later; the refresh after it reaches only the current page.
    m_state.pageData.insert("collaborators", collaborators);
    refreshPage({{"collaborators", collaborators}});
}
