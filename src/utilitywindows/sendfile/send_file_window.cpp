#include "utilitywindows/sendfile/send_file_window.h"

#include "core/log.h"
#include "core/skin.h"
#include "core/widgets/screen_fit_area.h"
#include "core/widgets/screen_keeper.h"
#include "core/widgets/toast_manager.h"
#include "usagereport/panel_events.h"
#include "utilitywindows/sendfile/drag_file_button.h"
#include "utilitywindows/sendfile/proofreading.h"
#include "utilitywindows/sendfile/send_file_button_list.h"
#include "utilitywindows/sendfile/send_file_document.h"
#include "utilitywindows/sendfile/wechat.h"
#include "zephclient/service_reply.h"
#include "zephclient/zeph_util.h"

#include <desktop/file_access.h>
#include <ozmlite/app/platform.h>
#include <ozmlite/widgets/lite_skin.h>
#include <ozmlite/widgets/lite_style.h>
#include <pelo/dirs.h>
#include <pelo/process.h>

#include <QClipboard>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QVBoxLayout>

using desktop::isPathAccessible;

namespace {

constexpr int focusIntervalMs = 100;
constexpr int maximumFocusAttempts = 5;
constexpr int toastDistanceAboveCentre = 110;

qint64 sharePanelLoadTime = 0;

constexpr int frameWidth = 360;

QMargins contentMargins()
{
    return KLiteStyle::dpiScaledMargins(12, 0, 12, 12);
}

QPoint lowerToastOffset()
{
    return KLiteStyle::dpiScaledPoint(0, 20);
}

// Closes the window, and has the suite's start page show the file in its cloud folder.
void showInStartPage(const GetCloudFileInfoResult &file, QWidget *window)
{
    const QString command = KCloudModuleUtil::formatText(
        "loadCloudFiles&%1&%2&%3&1", QByteArray::fromStdString(file.path).toBase64().toStdString(),
        file.ids, file.id);
    const QString program = pelo::dirs::compactLaunchExePath();
    if (!QFile::exists(program))
        return LOG_PLAIN("exePath is %1, exists is 0", program);

    window->close();
    ozmlite::startProcess(program, QStringList{"/andromir", "plugin://pageStartPage?" + command});
    LOG_PLAIN("ozmlite::startProcess exePath is %1, cmd is %2", program, command);
}

} // namespace

KSendFileWindow::KSendFileWindow(QWidget *parent, const QVariantMap &args)
    : KNuvCloudWidgetBase(parent, args, NoIcon)
{
    followSkin();
    initUi();
    setAcceptDrops(true);
    setModal(false);
    m_document = std::make_unique<SendFileDocument>(SendFileDataInfo(), this);

    connect(&m_focusTimer, &QTimer::timeout, this, &KSendFileWindow::attemptFocus);
    connect(KZephUtil::instance(), &KZephUtil::sig_loginStatusChanged, this,
            &KSendFileWindow::slot_loginStatusChanged);
}

KSendFileWindow::~KSendFileWindow() = default;

void KSendFileWindow::followSkin()
{
    KLiteSkin *skin = KNuvCloudSkin::instance()->liteSkin();
    if (!KDrawHelper::regIconColorGroup(this, "KSendFileWindow") || !skin)
        return;
    connect(skin, &KLiteSkin::skinChanged, this, [this, skin] {
        skin->setThemeData("icon_color", "KSendFileWindow_IconColor");
        update();
    });
}

void KSendFileWindow::initUi()
{
    setCustomContentWidgetMargins(contentMargins());
    setFixedWidth(KLiteStyle::dpiScaledInt(frameWidth));
    for (const ButtonType type : {LeftButton, MiddleButton, RightButton})
        setButtonVisible(type, false);
    setTitle(tr("Send file"));

    m_dragButton = new KDragFileButton(this);
    m_dragButton->setTipsText(tr("Drag to send file"));
    connect(m_dragButton, &KDragFileButton::sig_readyToDragFile, this,
            &KSendFileWindow::slot_readyToDragFile);
    connect(m_dragButton, &KDragFileButton::sig_dragFinished, this,
            &KSendFileWindow::slot_dragFinished);

    using List = SendFileButtonList;
    m_buttonList = new List(WeChat::isCopyFileButtonSwitchOn(m_quorrelConfigId), this);
    connect(m_buttonList, &List::copyFileClicked, this, &KSendFileWindow::slot_onCopyFile);
    connect(m_buttonList, &List::copyToWeChatClicked, this,
            &KSendFileWindow::slot_sentToWechatButtonClicked);
    connect(m_buttonList, &List::openFileLocationClicked, this,
            &KSendFileWindow::slot_onOpenFileLocation);
    connect(m_buttonList, &List::proofreadClicked, this, &KSendFileWindow::slot_onProfread);

    auto *content = new KLiteWidget(this);
    auto *layout = new QVBoxLayout(content);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(m_dragButton);
    layout->addSpacing(KLiteStyle::dpiScaledInt(8));
    layout->addWidget(m_buttonList);
    // On a small screen the content keeps its size, and the window scrolls it.
    m_contentArea = new ScreenFitArea(this, content);
    setCustomContentWidget(m_contentArea);
    setTitleHitTest(true);
}

void KSendFileWindow::init()
{
    KLiteContentDlg::init();
    // Only Esc: the title bar moves the window, and a drag from the file row hands the file out.
    if (!willBeEmbedded()) {
        new KWidgetEventFilter_CloseByEsc(this, this);
        new ScreenKeeper(this);
    }
    mainLayout()->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 12, 12, 12));
    fitToScreen();
    if (m_document->info().fileSize == 0 && !m_document->info().fileId.isEmpty())
        m_document->requestCloudFileInfo();
}

void KSendFileWindow::fitToScreen()
{
    const QMargins margins = mainLayout()->contentsMargins() + contentMargins();
    const int width = KLiteStyle::dpiScaledInt(frameWidth);
    const QSize wanted(width - margins.left() - margins.right(),
                       m_contentArea->widget()->sizeHint().height());
    // What title, margins and shadow take beside the content, at the size that it wants.
    m_contentArea->fit(wanted, wanted);
    if (willBeEmbedded())
        return;
    mainLayout()->invalidate();
    const QSize frame(width + shadowMargins().left() + shadowMargins().right(),
                      sizeHint().height());
    const QSize area = m_contentArea->fit(
        wanted,
        ScreenFitArea::roomFor(
            this, {0, 0, frame.width() - wanted.width(), frame.height() - wanted.height()}));
    // One size, which the window manager keeps too: maximised, the content would only spread.
    setFixedWidth(width - wanted.width() + area.width());
    KLiteDialog::setFixedHeight(frame.height() - wanted.height() + area.height());
}

void KSendFileWindow::setShareAllTime(qint64 milliseconds)
{
    sharePanelLoadTime = milliseconds;
}

void KSendFileWindow::updateFileInfo(const SendFileDataInfo &info)
{
    m_document = std::make_unique<SendFileDocument>(info, this);
    connect(m_document.get(), &SendFileDocument::changed, this, [this] {
        m_dragButton->setFile(m_document->info());
        m_dragButton->setBusyText(m_document->isCopying() ? tr("Copying...") : QString());
    });
    connect(m_document.get(), &SendFileDocument::downloadFailed, this,
            [this](const QString &text) { showToast(ToastType::Error, text); });
    m_document->refreshFileState();
}

void KSendFileWindow::handleWidgerPropertyChanged(const WidgetProperty &,
                                                  const WidgetProperty &newProperty)
{
    // Only the widget service calls this. Once closed, its window is forgotten there and reached by
    // nobody, whereas the share window keeps its own one for the next file.
    setAttribute(Qt::WA_DeleteOnClose);
    SendFileDataInfo info = SendFileDataInfo::fromArguments(newProperty.ExtMap);
    if (info.fileName.isEmpty()) {
        return LOG_PLAIN("can not get enough file info, file name is %1, file size is %2, "
                         "fileId is %3, groupId is %4",
                         info.fileName, info.fileSize, info.fileId, info.groupId);
    }

    info.shareAllTime = int(sharePanelLoadTime);
    updateFileInfo(info);
    if (info.filePath.isEmpty())
        m_document->queryFileState();
    m_buttonList->setProofreadingVisible(
        Proofreading::isOffered(newProperty.ExtMap["entrance"].toString()));
}

void KSendFileWindow::showEvent(QShowEvent *event)
{
    KLiteContentDlg::showEvent(event);
    if (!event->spontaneous())
        centreOnParent();
    startFocusAttempts();
    if (!std::exchange(m_showReported, true))
        reportEvent({"show", "send_local_file_show", configIdExtra()});
}

void KSendFileWindow::centreOnParent()
{
    const QWidget *parent = parentWidget();
    if (parent && parent->isVisible()) {
        move(parent->mapToGlobal(parent->rect().center()) - rect().center());
    } else if (parent) {
        qWarning("Attempting to center to an invisible widget, which may cause the current widget "
                 "position to be abnormal.");
    }
}

void KSendFileWindow::startFocusAttempts()
{
    if (m_focusTimer.isActive())
        return;
    m_focusAttempts = 0;
    m_focusTimer.start(focusIntervalMs);
}

void KSendFileWindow::attemptFocus()
{
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
    if (!hasFocus() && ++m_focusAttempts < maximumFocusAttempts)
        return;
    m_focusTimer.stop();
    if (!hasFocus()) {
        qWarning("Unable to ensure focus for `KSendFileWindow`, arrived maximum attempts: %d.",
                 maximumFocusAttempts);
    }
}

void KSendFileWindow::onCloseButtonClicked()
{
    // First, since whoever hears of the closing may delete the window.
    reportEvent({"click", "close"});
    KLiteContentDlg::onCloseButtonClicked();
}

void KSendFileWindow::closeEvent(QCloseEvent *event)
{
    m_focusTimer.stop();
    const bool servesRequest =
        KNuvCloudWidgetsGlobalDef::isWidgetTypeValid(getWidgetProperty().WidgetType);
    if (servesRequest)
        KNuvCloudWidgetBase::closeEvent(event);
    else // built by a share window: no request to report to
        KLiteContentDlg::closeEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void KSendFileWindow::slot_loginStatusChanged()
{
    LOG_PLAIN("slot_loginStatusChanged, close all dlg");
    m_document->closeProgressWidget();
    // A window that is closed already has given its result.
    if (isVisible())
        close();
}

void KSendFileWindow::slot_onCopyFile()
{
    reportEvent({"click", "file_copy", configIdExtra()});
    copyFile(tr("The file has been copied and can be sent to the other party via QQ or WeChat"));
}

void KSendFileWindow::slot_sentToWechatButtonClicked()
{
    if (!copyFile(tr("The file has been copied and can be sent to the other party WeChat")))
        return;

    const QString version = WeChat::open();
    if (version.isEmpty()) {
        showToast(ToastType::Success,
                  tr("WeChat is not installed, please install it and try again."),
                  lowerToastOffset());
    }
    QJsonObject extra = configIdExtra();
    extra["wechat_version"] = version.isEmpty() ? "noinstall" : version;
    reportEvent({"click", "file_copytowx", extra});
}

bool KSendFileWindow::copyFile(const QString &successText)
{
    // The file is not there yet, but nothing has failed either.
    if (m_document->isAwaitingFile()) {
        showToast(ToastType::General, tr("Copying..."), lowerToastOffset());
        return false;
    }
    if (filePath().isEmpty()) {
        showToast(ToastType::Error, tr("Copy failed"));
        return false;
    }
    if (!isPathAccessible(filePath())) {
        showToast(ToastType::Error, tr("File does not exist, copy failed"));
        LOG_PLAIN("file is not exist");
        return false;
    }

    auto *content = new QMimeData;
    content->setUrls({QUrl::fromLocalFile(filePath())});
    QGuiApplication::clipboard()->setMimeData(content);
    showToast(ToastType::Success, successText, lowerToastOffset());
    return true;
}

void KSendFileWindow::slot_onOpenFileLocation()
{
    reportEvent({"click", "file_location"});
    if (isPathAccessible(filePath()))
        return openFileLocation();
    m_document->requestCloudFileInfo(
        [this](bool ok, const GetCloudFileInfoResult &file) { openCloudLocation(ok, file); });
}

void KSendFileWindow::openCloudLocation(bool ok, const GetCloudFileInfoResult &file)
{
    if (!ServiceReply(ok, file).succeeded()) {
        LOG_PLAIN("get cloud file info failed, open file location");
    } else if (file.localPath.empty()) {
        if (!file.path.empty() && !file.ids.empty())
            return showInStartPage(file, this);
        LOG_PLAIN("file info is not enough: path is %1, ids is %2, id is %3, open file location",
                  file.path, file.ids, file.id);
    }
    openFileLocation();
}

void KSendFileWindow::openFileLocation()
{
    if (filePath().isEmpty()) {
        showToast(ToastType::Error, tr("Failed to open file location"), lowerToastOffset());
        LOG_PLAIN("file path is empty");
    } else if (!isPathAccessible(filePath())) {
        showToast(ToastType::Error, tr("File does not exist, failed to open file location"),
                  lowerToastOffset());
        LOG_PLAIN("file is not exist");
    } else if (const QFileInfo file(filePath()); file.isFile()) {
        const QString path = ozmlite::toNativeSeparators(file.absoluteFilePath());
        const bool isShown = pelo::ksafe::exploreTo(path, true);
        LOG_PLAIN("explore to %1, ret is %2", path, isShown);
    }
}

void KSendFileWindow::slot_onProfread()
{
    Proofreading::run([this] { close(); });
}

void KSendFileWindow::slot_readyToDragFile()
{
    reportEvent({"click", "file_drag"});
    if (isPathAccessible(filePath()))
        return;
    showToast(ToastType::Error, tr("File does not exist, copy failed"));
    LOG_PLAIN("file is not exist");
}

void KSendFileWindow::slot_dragFinished()
{
    if (isVisible())
        QMetaObject::invokeMethod(this, &KSendFileWindow::startFocusAttempts, Qt::QueuedConnection);
}

void KSendFileWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->source() != m_dragButton)
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

QString KSendFileWindow::filePath() const
{
    return m_document->info().filePath;
}

QJsonObject KSendFileWindow::configIdExtra() const
{
    return {{"quorrel_config_id", QString::number(m_quorrelConfigId)}};
}

void KSendFileWindow::reportEvent(const EventRecord &record)
{
    const SendFileDataInfo &info = m_document->info();
    ShareDataCollectEvents::reportShareFileCooperater(
        m_document->buildReportFileJson(), info.widgetArgs, "send_local_file", record.action,
        info.isFirstCreate ? "1" : "0", QString::number(info.shareAllTime), record.operation,
        record.extra);
}

void KSendFileWindow::showToast(ToastType type, const QString &text, const QPoint &offset)
{
    const QPoint position =
        rect().center() - KLiteStyle::dpiScaledPoint(0, toastDistanceAboveCentre);
    KToastManager::instance()->showToast(type, text, this, KToastManager::defaultDuration, Qt::Tool,
                                         offset, mapToGlobal(position));
}
