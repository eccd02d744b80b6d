/*
 * Runs the page of a document without a link and the guide popup beside it. The page data fills
 * the texts, the placeholder or real link and the send-file button, as on the other link pages.
 * slot_shareGuideRegChanged() decides in m_guideEnabled whether the guide may appear and creates
 * it on first need. The mouse entering the body then shows it, and clicks, loss of activation or
 * hiding the page close it. This page never turns the link box or the applications live, so they
 * stay greyed.
 */
#include "share/pages/no_share_widget.h"

#include "core/log.h"
#include "share/pages/guide_widget.h"
#include "share/pages/widgets/page_controls.h"
#include "usagereport/page_events.h"
#include "zephclient/zeph_util.h"

#include <ozmlite/app/file_filter.h>

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

using namespace PageControls;

namespace {

constexpr char placeholderLink[] = KNUV_ONLINE_DOCS_HOME;

} // namespace

KNuvShareNoShareWidget::KNuvShareNoShareWidget(const QString &name, QWidget *parent)
    : KNuvShareLinkPage(name, parent, ShareEnum::Action_OpenShare)
{
    setLinkText(placeholderLink);
    // The body's Enter events reach eventFilter() this way, and they are what pops up the guide.
    body()->installEventFilter(this);
    connect(KZephUtil::instance(), &KZephUtil::signal_shareGuideRegChanged, this,
            &KNuvShareNoShareWidget::slot_shareGuideRegChanged);
    slot_shareGuideRegChanged();
}

QSize KNuvShareNoShareWidget::pageSize() const
{
    // The design heights add up to this: 18 above, 6 under the title, then 24 for the text, 18, 44
    // for the link box, 16, 88 for the applications and 20 below.
    return sizeFrom(234);
}

void KNuvShareNoShareWidget::textChanged(const QJsonObject &text)
{
    if (text.isEmpty())
        return;
    if (!isTitleHidden())
        setTitle(text["title"].toString());
    textLabel()->setText(text["share_context"].toString());
}

void KNuvShareNoShareWidget::fileInfoChanged(const QJsonObject &fileInfo)
{
    if (fileInfo.isEmpty())
        return;
    KNuvShareLinkPage::fileInfoChanged(fileInfo);
    m_fileName = fileInfo["fname"].toString();
    if (m_guide)
        m_guide->setFilePath(m_fileName);
    if (const KFileFilter *filter = KFileFilter::instance(); filter && !m_fileName.isEmpty())
        m_appType = filter->getAppTypeFromExt(QFileInfo(m_fileName).suffix());
}

void KNuvShareNoShareWidget::linkChanged(const QJsonObject &link)
{
    // An empty object brings back the placeholder. A link without an address leaves the present
    // text, because setLinkText() ignores an empty one.
    setLinkText(link.isEmpty() ? placeholderLink : link["link_url"].toString());
}

void KNuvShareNoShareWidget::sendFileChanged(const QJsonObject &sendFile)
{
    if (sendFile.isEmpty())
        return;
    updateSendFileButton(sendFile);
    // On this page the data decides whether the button is offered, and data without "visible"
    // withdraws it. The base method is not called, since it ignores data while the button is
    // withdrawn and could not bring it back.
    setSendFileOffered(sendFile["visible"].toBool());
}

void KNuvShareNoShareWidget::slot_shareClicked()
{
    // A user who shares while looking at the guide needs it no more, so the mouse entering the
    // body again does not reopen it. The other clicks only close it.
    if (closeGuide())
        m_guideEnabled = false;
    pageButtonTriggered(shareButton());
    reportClick("click_openshare");
    reportGuideClick("click_open_cloudfile");
}

void KNuvShareNoShareWidget::slot_applicationClicked()
{
    closeGuide();
    KNuvShareLinkPage::slot_applicationClicked();
}

void KNuvShareNoShareWidget::slot_sendFileClicked()
{
    closeGuide();
    KNuvShareLinkPage::slot_sendFileClicked();
    reportGuideClick("click_send_localfile");
    LOG_SHARE("%1", m_fileName);
}

void KNuvShareNoShareWidget::handleLinkToastAction(const QString &action, const QJsonObject &)
{
    // Only the reports are made here, and only for the toast that offers to open sharing.
    if (action != KNuvShare::enumToString(ShareEnum::Action_OpenShare))
        return;
    reportClick("click_toast_openshare");
    reportGuideClick("click_open_cloudfile");
}

bool KNuvShareNoShareWidget::event(QEvent *event)
{
    // The page's window also loses activation when the guide itself becomes active, and that must
    // not close the guide.
    if (event->type() == QEvent::WindowDeactivate && QApplication::activeWindow() != m_guide)
        closeGuide();
    return KNuvShareLinkPage::event(event);
}

bool KNuvShareNoShareWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter && m_guideEnabled && m_guide && m_guide->isHidden())
        showGuide();
    return KNuvShareLinkPage::eventFilter(watched, event);
}

void KNuvShareNoShareWidget::mousePressEvent(QMouseEvent *event)
{
    closeGuide();
    KNuvShareLinkPage::mousePressEvent(event);
}

void KNuvShareNoShareWidget::showEvent(QShowEvent *event)
{
    KZephUtil::instance()->getLinkInfoList();
    // hideEvent() switched the guide off, so the state is worked out anew each time the page
    // appears.
    slot_shareGuideRegChanged();
    KNuvShareLinkPage::showEvent(event);
}

void KNuvShareNoShareWidget::hideEvent(QHideEvent *event)
{
    closeGuide();
    m_guideEnabled = false;
    KNuvShareLinkPage::hideEvent(event);
}

void KNuvShareNoShareWidget::slot_noReminderClicked()
{
    m_guideEnabled = false;
    emit sig_dcInfoReport("guide", "click", "click_close");
}

void KNuvShareNoShareWidget::slot_shareGuideRegChanged()
{
    // While nobody is signed in there is no answer, and the present state stays. A page without a
    // file name yet passes the second test, whereas a known file needs a type that has an
    // animation.
    m_guideEnabled = KNuvShareGuideWidget::isWantedByUser().value_or(m_guideEnabled)
        && (m_fileName.isEmpty() || KNuvShareGuideWidget::hasAnimationFor(m_fileName));
    // An existing guide is kept and used again. Enabling never shows it, as that waits for the
    // mouse.
    if (m_guideEnabled && !m_guide)
        createGuide();
    else if (!m_guideEnabled)
        closeGuide();
}

void KNuvShareNoShareWidget::createGuide()
{
    m_guide = new KNuvShareGuideWidget(KNuvShare::enumToString(ShareEnum::Page_Guide), this);
    m_guide->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    m_guide->setAttribute(Qt::WA_ShowWithoutActivating);
    // For a new user the guide is only enabled after the file is known.
    m_guide->setFilePath(m_fileName);
    addShadowBorder(m_guide);
    connect(m_guide, &KNuvShareGuideWidget::sig_noReminderClicked, this,
            &KNuvShareNoShareWidget::slot_noReminderClicked);
}

void KNuvShareNoShareWidget::showGuide()
{
    const int gap = px(20);
    // The guide goes to the left of the page unless that passes the left edge of the pointer's
    // screen. With a guide 400 wide, a gap of 20 and a page at x = 300, the result is -120. On a
    // screen that starts at 0 it therefore moves to the right side.
    QPoint position = mapToGlobal(QPoint(-m_guide->sizeHint().width() - gap, 0));
    const QScreen *pointerScreen = QGuiApplication::screenAt(QCursor::pos());
    if (position.x() < (pointerScreen ? pointerScreen : screen())->geometry().left())
        position = mapToGlobal(rect().topRight() + QPoint(gap, 0));
    m_guide->move(position);
    m_guide->show();

    emit sig_dcInfoReport("guide", "show");
    ShareDataCollectEvents::reportShareFileGuideShow(m_appType);
    // Stays set from here on, so clicks made after the guide has closed still count as made by a
    // user who saw it.
    m_guideWasShown = true;
}

bool KNuvShareNoShareWidget::closeGuide()
{
    // True only when a visible guide really closed; a missing or hidden one gives false.
    return m_guide && m_guide->isVisible() && m_guide->close();
}

void KNuvShareNoShareWidget::reportGuideClick(const QString &clickOn) const
{
    if (m_guideWasShown)
        ShareDataCollectEvents::reportShareFileGuideClick(m_appType, clickOn);
}
