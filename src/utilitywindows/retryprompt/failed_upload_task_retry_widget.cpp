#include "utilitywindows/retryprompt/failed_upload_task_retry_widget.h"

#include "core/isolated_text.h"
#include "core/skin.h"
#include "core/widget_helpers.h"
#include "core/widgets/screen_fit_area.h"
#include "usagereport/post_event.h"

#include <ozmlite/widgets/lite_style.h>

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>

using KCloudModuleUtil::isolated;
using ShareDataCollectEvents::postEvent;

namespace {

// The prompt is this much lower than the dialog's layout would like.
constexpr int shortening = 16;

} // namespace

KLiteContentDlg_Nuvcloudwidget::KLiteContentDlg_Nuvcloudwidget(QWidget *parent)
    : KLiteContentDlg(parent, NoIcon)
{
    setWindowFlags({});
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::handleWidgerPropertyChanged(
    const WidgetProperty &, const WidgetProperty &newProperty)
{
    const QVariantMap &args = newProperty.ExtMap;
    if (!args.contains("RemainingStorage"))
        return;
    m_remainingStorage = args["RemainingStorage"].toString();
    m_filesizeLimit = args["FilesizeLimit"].toString();
    m_action = args["Action"].toInt();
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::init()
{
    initUi();
    installWindowFilters();
    KLiteContentDlg::init();
    // Raising needs a window that is on screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible())
                KCloudModuleUtil::bringToFront(this);
        },
        Qt::QueuedConnection);
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::initUi()
{
    KNuvCloudSkin::instance();
    setWindowModality(Qt::WindowModal);
    setObjectName(staticMetaObject.className());
    applyThemeClass(objectName());
    setTitleHitTest(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // No wider than its screen: the texts wrap instead, and the content scrolls where they are
    // still too long for it.
    setFixedWidth(
        qMin(KLiteStyle::dpiScaledInt(440), ScreenFitArea::roomFor(this, shadowMargins()).width()));
    setTexts();
    setButtonText(LeftButton, tr("retry upload"));
    setButtonText(RightButton, tr("cancel"));

    // The shortening takes this space, and none of the text's.
    m_shortening = new QSpacerItem(0, KLiteStyle::dpiScaledInt(shortening), QSizePolicy::Minimum,
                                   QSizePolicy::Maximum);
    mainLayout()->addSpacerItem(m_shortening);
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::setTexts()
{
    // The sizes come from the caller, and must not reorder the sentences they stand in.
    const QString filesizeLimit = isolated(m_filesizeLimit);
    const QString remainingStorage = isolated(m_remainingStorage);
    if (m_action == FileSizeLimit) {
        setTitle(tr("The maximum upload limit for single file has been raised to %1")
                     .arg(filesizeLimit));
        return setContent(
            tr("it supports uploading large files within %1;There are files that have failed to "
               "upload in history in the transmission record.It is recommended to retry uploading.")
                .arg(filesizeLimit));
    }

    setTitle(tr("The remaining storage of nuv is sufficient"));
    if (m_action == Both) {
        setContent(tr("There are %1 unused cloud disk space, and it supports uploading large files "
                      "within %2;\r\nThere are files that have failed to upload in history in the "
                      "transmission record.It is recommended to retry uploading.")
                       .arg(remainingStorage, filesizeLimit));
    } else {
        setContent(tr("There are %1 of unused storage, and there are historical upload failures in "
                      "the transfer record.It is recommended to retry the upload")
                       .arg(remainingStorage));
    }
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::showEvent(QShowEvent *event)
{
    KNuvCloudWidgetBase::showEvent(event);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect place = rect();
        if (!std::exchange(m_isShortened, true)) {
            // Its texts' height, which the screen bounds rather than the two thirds of it that a
            // window that sizes itself gets: the content scrolls where even that is too little.
            const QMargins shadow = shadowMargins();
            const int room = screen->availableGeometry().height() + shadow.top() + shadow.bottom();
            place.setHeight(qMin(sizeHint().height(), room) - KLiteStyle::dpiScaledInt(shortening));
            // The layout, given less than it would like, would take the room from the title.
            m_shortening->changeSize(0, 0);
            mainLayout()->invalidate();
        }
        place.moveBottomRight(screen->availableGeometry().bottomRight());
        // One size, which the window manager keeps too.
        setMinimumHeight(place.height());
        setMaximumHeight(place.height());
        setGeometry(place);
    }
    postEvent("cloud_retry_popup_show", {{"type", caseName()}});
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::onLeftButtonClicked()
{
    KLiteContentDlg::onLeftButtonClicked();
    setCloseResult({{"action", "Accepted"}});
    closeByButton("retry");
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::onRightButtonClicked()
{
    closeByButton("cancel");
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::onCloseButtonClicked()
{
    closeByButton("cancel");
}

QString KnuvCloudWidget_FailedUploadTaskRetryWidget::caseName() const
{
    static const QHash<int, QString> names = {
        {FileSizeLimit, "filesize"}, {Storage, "space"}, {Both, "space&filesize"}};
    return names.value(m_action, "unknown");
}

void KnuvCloudWidget_FailedUploadTaskRetryWidget::closeByButton(const QString &target)
{
    postEvent("cloud_retry_popup_click", {{"type", caseName()}, {"target", target}});
    close();
}
