#include "utilitywindows/removednotice/file_rpc_removed_window.h"

#include "core/host_state.h"
#include "core/page_browser.h"
#include "core/skin.h"
#include "core/widget_helpers.h"
#include "core/widgets/check_box_button.h"
#include "core/widgets/custom_flat_button.h"
#include "core/widgets/screen_fit_area.h"
#include "usagereport/post_event.h"
#include "utilitywindows/removednotice/names_line.h"

#include <ozmlite/widgets/lite_clickable_label.h>
#include <ozmlite/widgets/lite_icon_widget.h>
#include <ozmlite/widgets/lite_shadow_border_to_frameless_window.h>
#include <ozmlite/widgets/lite_style.h>
#include <pelo/dirs.h>
#include <pelo/i18n.h>
#include <pelo/process.h>

#include <QBoxLayout>
#include <QPainter>

using namespace KCloudModuleUtil;
using namespace KDrawHelper;

namespace {

constexpr int windowMargin = 24;
constexpr int textSize = 14;
constexpr int buttonSpacing = 12;
constexpr char cloudDiskIcon[] = "nuv_cloud_disk";

// The start page's address of the recycle bin: JSON in Base64, to be passed on byte for byte.
constexpr char recycleBinPage[] =
    "plugin://pageStartPage?eyJhY3Rpb24iOiJsb2FkQ2xvdWRGaWxlcyIsImlkcyI6IjBAdmlydXRhbF9pdGVtXFxy"
    "ZWN5Y2xlYmluQHZpcnV0YWxfaXRlbSIsInBhdGgiOiLmiJHnmoTkupHmlofmoaNcXOWbnuaUtuermSIsInNvdXJjZSI6"
    "ImNsb3VkZGlzayJ9";

int scaled(int length)
{
    return KLiteStyle::dpiScaledInt(length);
}

QHBoxLayout *newRow(int height)
{
    auto *row = new QWidget;
    row->setFixedHeight(scaled(height));
    auto *layout = new QHBoxLayout(row);
    resetLayout(layout);
    return layout;
}

} // namespace

KNuvCloudWidget_FileRpcRemovedWindow::KNuvCloudWidget_FileRpcRemovedWindow(QWidget *parent,
                                                                           const QVariantMap &args)
    : FramelessWindow(parent, args)
{
    KNuvCloudSkin::instance();
    setWindowIcon(loadIcon(cloudDiskIcon, this));
}

void KNuvCloudWidget_FileRpcRemovedWindow::handleWidgerPropertyChanged(
    const WidgetProperty &, const WidgetProperty &newProperty)
{
    const QVariantMap &args = newProperty.ExtMap;
    m_names = args.value("nameList", m_names).toStringList();
    m_types = args.value("typeList", m_types).toList();
    m_callFrom = args.value("callFrom", m_callFrom).toString();
}

void KNuvCloudWidget_FileRpcRemovedWindow::delayInitUi()
{
    FramelessWindow::delayInitUi();
    const bool international = pelo::i18n::internationalUi(true);
    setWindowTitle(tr("NUV Cloud Disk"));
    createFrame();

    m_descriptionLabel = new QLabel;
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const NamesLine namesLine(fontOfSize(textSize), scaled(international ? 440 : 352));
    m_namesLabel = new QLabel;
    m_namesLabel->setTextFormat(Qt::PlainText);
    m_namesLabel->setText(namesLine.buildNamesText(m_names, m_types));
    m_namesLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // On a small screen the notice keeps its size and scrolls below the title bar, which stays in
    // sight with its close button.
    m_titleBar = new QWidget;
    auto *titleLayout = new QVBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(scaled(windowMargin), scaled(windowMargin),
                                    scaled(windowMargin), 0);
    titleLayout->addWidget(createTitleBar());
    auto *body = new QWidget;
    m_area = new ScreenFitArea(this, body);
    auto *windowLayout = new QVBoxLayout(this);
    resetLayout(windowLayout);
    windowLayout->addWidget(m_titleBar);
    windowLayout->addWidget(m_area);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(scaled(windowMargin), scaled(20), scaled(windowMargin),
                               scaled(windowMargin));
    layout->setSpacing(0);
    layout->addWidget(m_descriptionLabel);
    if (!international)
        layout->addWidget(createLearnMoreRow());
    layout->addSpacing(scaled(10));
    layout->addWidget(m_namesLabel);
    layout->addSpacing(scaled(20));
    m_buttonRow = createButtonRow();
    layout->addWidget(m_buttonRow);
    m_iKnowButton->setDefault(true);
    m_iKnowButton->setFocus();

    slot_skinChanged();
    reportAction("show");
    QMetaObject::invokeMethod(this,
                              queryHostCommonState()
                                  ? &KNuvCloudWidget_FileRpcRemovedWindow::slot_bringToBottom
                                  : &KNuvCloudWidget_FileRpcRemovedWindow::slot_bringToFront,
                              Qt::QueuedConnection);
}

void KNuvCloudWidget_FileRpcRemovedWindow::createFrame()
{
    auto *frame = new KLiteShadowBorderToFramelessWindow(
        this, this, false, scaledHint(Prop_BorderRadius, 12), scaledHint(Prop_Shadow_Blur, 32));
    frame->setDrawPrimitive(false, QColor(0, 0, 0, 111));
    frame->registerHostPaintMethod([this](QPainter *painter, const QRect &rect,
                                          int radius) { paintFrame(painter, rect, radius); },
                                   true);
}

void KNuvCloudWidget_FileRpcRemovedWindow::paintFrame(QPainter *painter, const QRect &rect,
                                                      int radius) const
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(getColorFromTheme(themeClass(), Prop_Background, Qt::white));
    painter->drawRoundedRect(rect, radius, radius);

    const int borderWidth = scaledHint(Prop_BorderWidth, 1);
    const QRectF middleOfLine = QRectF(rect) - (QMarginsF() + borderWidth / 2.0);
    painter->strokePath(getBoundPath(middleOfLine, radius),
                        QPen(getColorFromTheme(themeClass(), Prop_Border, Qt::white), borderWidth));
}

QWidget *KNuvCloudWidget_FileRpcRemovedWindow::createTitleBar()
{
    auto *icon = new KLiteIconWidget;
    icon->setIcon(loadIcon(cloudDiskIcon, this));
    icon->setIconSize(KLiteStyle::dpiScaledSize(16, 16));

    m_titleLabel =
        new QLabel(isFromSyncFolder() ? tr("sync file removed") : tr("cloud file removed"));

    auto *closeButton = new KCustomFlatButton;
    closeButton->setObjectName("closeButton");
    closeButton->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    closeButton->setIconSize(closeButton->size());
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setShortcut(Qt::Key_Escape);
    closeButton->setIcon(loadIcon("dialogbox_close_s_16;dialogbox_close_s_16_hover;"
                                  "dialogbox_close_s_16_click;dialogbox_close_s_16_disable",
                                  this));
    connect(closeButton, &QAbstractButton::clicked, this,
            &KNuvCloudWidget_FileRpcRemovedWindow::slot_onClose);

    QHBoxLayout *row = newRow(24);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addSpacing(scaled(8));
    row->addWidget(m_titleLabel);
    row->addStretch();
    row->addWidget(closeButton, 0, Qt::AlignVCenter);
    return row->parentWidget();
}

QWidget *KNuvCloudWidget_FileRpcRemovedWindow::createLearnMoreRow()
{
    auto *link = new KLiteClickableLabel(tr("learn more"));
    link->applyThemeClass(themeClass() + "_LearnMoreButton");
    connect(link, &KLiteClickableLabel::labelClicked, this,
            &KNuvCloudWidget_FileRpcRemovedWindow::slot_onLearnMoreBtn);

    QHBoxLayout *row = newRow(32);
    row->addWidget(link);
    row->addStretch();
    return row->parentWidget();
}

QWidget *KNuvCloudWidget_FileRpcRemovedWindow::createButtonRow()
{
    m_noMorePrompts = new KCheckBoxButton;
    m_noMorePrompts->setText(tr("No more prompts"));
    m_noMorePrompts->setAutoDefault(false);
    m_noMorePrompts->applyThemeClass(themeClass() + "_CheckBoxButton");

    m_iKnowButton = createButton(tr("I know"), "_IKownButton");
    connect(m_iKnowButton, &QAbstractButton::clicked, this,
            &KNuvCloudWidget_FileRpcRemovedWindow::slot_onClose);
    KLiteButton *recycleButton = createButton(tr("Open the Recycle Bin"), "_OpenRecycleButton");
    connect(recycleButton, &QAbstractButton::clicked, this,
            &KNuvCloudWidget_FileRpcRemovedWindow::slot_onOpenRecycleBtn);

    QHBoxLayout *row = newRow(34);
    row->addWidget(m_noMorePrompts);
    // Where the texts fill the row, the box keeps as far from the buttons as they are apart.
    row->addSpacing(scaled(buttonSpacing));
    row->addStretch();
    row->addWidget(m_iKnowButton);
    row->addSpacing(scaled(buttonSpacing));
    row->addWidget(recycleButton);
    return row->parentWidget();
}

KLiteButton *KNuvCloudWidget_FileRpcRemovedWindow::createButton(const QString &text,
                                                                const QString &themeSuffix)
{
    auto *button = new KLiteButton(this, KLiteButton::CustomSize);
    button->setText(text);
    button->applyThemeClass(themeClass() + themeSuffix);
    button->setFixedHeight(scaled(32));
    button->setContentsMargins(scaled(15), 0, scaled(15), 0);
    return button;
}

int KNuvCloudWidget_FileRpcRemovedWindow::layoutWidth() const
{
    const bool international = pelo::i18n::internationalUi(true);
    return scaled(international ? 500 : 400) - 2 * scaledHint(Prop_BorderWidth, 1);
}

QFont KNuvCloudWidget_FileRpcRemovedWindow::fontOfSize(int size) const
{
    QFont sized = font();
    sized.setPixelSize(scaled(size));
    return sized;
}

void KNuvCloudWidget_FileRpcRemovedWindow::styleLabel(QLabel *label, const QString &property,
                                                      int size)
{
    label->setFont(getFontFromThemeWithDpi(themeClass(), property, fontOfSize(size)));
    setPaletteColor(label, QPalette::WindowText,
                    getColorFromTheme(themeClass(), property, QColor(13, 13, 13)));
}

// Icons and the library's controls follow the skin by themselves.
void KNuvCloudWidget_FileRpcRemovedWindow::slot_skinChanged()
{
    styleLabel(m_titleLabel, Prop_Title, 16);
    styleLabel(m_descriptionLabel, Prop_Text, textSize);
    styleLabel(m_namesLabel, Prop_Text, textSize);
    // A language may choose the narrow layout for texts that are longer than its own would be; the
    // window then grows rather than cut a button.
    const int buttonsWidth = m_buttonRow->minimumSizeHint().width() + 2 * scaled(windowMargin);
    const int width = qMax(layoutWidth(), buttonsWidth);

    const QString description = isFromSyncFolder()
        ? tr("Files deleted from the Sync Folder will also be deleted in the cloud and on all "
             "other devices. You can restore from NUV Recycle Bin.")
        : tr("Files deleted from the Cloud will also be deleted in the cloud and on all other "
             "devices. You can restore from NUV Recycle Bin.");
    const QRect room(0, 0, width - 2 * scaled(windowMargin), QWIDGETSIZE_MAX);
    m_descriptionLabel->setFixedHeight(m_descriptionLabel->fontMetrics()
                                           .boundingRect(room, Qt::TextWordWrap, description)
                                           .height());
    m_descriptionLabel->setText(description);
    const QWidget *body = m_area->widget();
    body->layout()->invalidate();
    const int height =
        body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
    const int titleHeight = m_titleBar->sizeHint().height();
    setFixedSize(m_area->fit({width, height}, ScreenFitArea::roomFor(this, {0, titleHeight, 0, 0}))
                 + QSize(0, titleHeight));
    update();
}

void KNuvCloudWidget_FileRpcRemovedWindow::slot_onClose()
{
    reportAction(sender() == m_iKnowButton ? "confirm" : "cancel");
    closeWithResult();
}

void KNuvCloudWidget_FileRpcRemovedWindow::slot_onOpenRecycleBtn()
{
    reportAction("recycle");
    pelo::ksafe::KProcess::StartDetach(pelo::dirs::compactLaunchExePath(),
                                       {"/andromir", recycleBinPage});
    closeWithResult();
}

void KNuvCloudWidget_FileRpcRemovedWindow::slot_bringToFront()
{
    if (isVisible())
        bringToFront(this);
}

void KNuvCloudWidget_FileRpcRemovedWindow::slot_bringToBottom()
{
    lower();
}

void KNuvCloudWidget_FileRpcRemovedWindow::slot_onLearnMoreBtn()
{
    openInPageBrowser(getDomainUrl("helpdesk") + "/detail?id=4827", false);
}

void KNuvCloudWidget_FileRpcRemovedWindow::closeWithResult()
{
    if (m_noMorePrompts->isChecked())
        setCloseResult({{"disableNotify", true}});
    close();
}

void KNuvCloudWidget_FileRpcRemovedWindow::reportAction(const QString &action) const
{
    const bool isFromDrive = m_callFrom == "drive";
    ShareDataCollectEvents::postEvent(
        isFromDrive ? "cloud_drivefile_delete" : "cloud_syncfile_delete",
        {{"action", action},
         {"dialogtype", isFromDrive ? "yunpanfiledelete" : "syncfiledelete"},
         {"notshow", m_noMorePrompts->isChecked() ? "true" : "false"}});
}
