/*
 * Builds a message dialog as one column of header, scrolling text, caller's widgets and button
 * row. The constructor creates the parts with empty texts and hides them, and the setters show a
 * part once it has a text. Frame sizes are stored without the shadow, which frameChanged() and
 * sizeHint() add. When the dialog goes from hidden to visible, fitTextsToScreen() limits the
 * heights of content and title, and sizeHint() then measures the layout under those limits.
 */
#include "lite_content_dlg.h"

#include "draw_helper.h"
#include "lite_close_button.h"
#include "lite_icon_widget.h"
#include "lite_label.h"
#include "lite_scroll_bar.h"
#include "lite_style.h"

#include <QBoxLayout>
#include <QScreen>
#include <QScrollArea>

namespace {

constexpr int defaultFrameWidth = 400;

// Holds the content at the height of its text, and scrolls it where the dialog gives it less.
class ContentArea : public QScrollArea
{
public:
    ContentArea(QWidget *parent, QWidget *content)
        : QScrollArea(parent)
    {
        // Without a frame the viewport is as wide as the area, so heightForWidth() can pass its
        // width to the content unchanged.
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBar(new KLiteScrollBar(Qt::Vertical, this));
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
        content->setAutoFillBackground(false);
        setWidget(content);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // With a limit of 200, a text that needs 150 at this width gets 150, and one that needs
        // 260 gets 200 and scrolls.
        const int whole = widget()->heightForWidth(width);
        if (whole <= maximumHeight())
            return whole;
        // A bar beside the text makes it longer still, and the area then stops at its limit.
        return maximumHeight();
    }
    QSize sizeHint() const override
    {
        const QSize content = widget()->sizeHint();
        return {content.width(), qMin(content.height(), maximumHeight())};
    }
    // A dialog lower than its layout would like takes the room from elsewhere: only
    // fitTextsToScreen shortens the content.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
};

} // namespace

KLiteContentDlg::KLiteContentDlg(QWidget *parent, IconType iconType)
    : KLiteDialog(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_customLayout(new QVBoxLayout)
{
    m_header = createHeader(iconType);
    m_header->hide();

    m_contentLabel = new KLiteLabel(this);
    m_contentLabel->applyThemeClass("KLiteContentDlg_Content");
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_contentLabel->setFixedLineHeight(
        KDrawHelper::getDesignTextLineHeight(m_contentLabel->font()));
    m_contentLabel->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 0, 12, 8));
    m_contentArea = new ContentArea(this, m_contentLabel);
    m_contentArea->hide();

    KDrawHelper::resetLayout(m_customLayout);
    m_buttonRow = createButtonRow();

    m_mainLayout->setSpacing(0);
    m_mainLayout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 12, 12, 12));
    m_mainLayout->addWidget(m_header);
    m_mainLayout->addWidget(m_contentArea, 1);
    m_mainLayout->addLayout(m_customLayout, 1);
    m_mainLayout->addWidget(m_buttonRow);
    updateButtons();
}

QWidget *KLiteContentDlg::createHeader(IconType iconType)
{
    auto *header = new QWidget(this);
    // As high as the title's lines, which only fitTextsToScreen may limit.
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 4, 8, 12));
    layout->setSpacing(KLiteStyle::dpiScaledInt(8));

    if (iconType != NoIcon) {
        auto *icon = new KLiteIconWidget(header);
        icon->setIcon(KDrawHelper::loadIcon(iconType == WarningIcon ? "status_warning"
                                                                    : "status_information"));
        icon->setIconSize(KLiteStyle::dpiScaledSize(20, 20));
        icon->setMinimumHeight(KLiteStyle::dpiScaledInt(24));
        layout->addWidget(icon, 0, Qt::AlignTop);
    }

    m_titleLabel = new KLiteLabel(header);
    m_titleLabel->applyThemeClass("KLiteContentDlg_Title");
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setFixedLineHeight(KDrawHelper::getDesignTextLineHeight(m_titleLabel->font()));
    layout->addWidget(m_titleLabel, 1);

    m_closeButton = new KLiteCloseButton(header);
    connect(m_closeButton, &KLiteButton::clicked, this, &KLiteContentDlg::onCloseButtonClicked);
    layout->addWidget(m_closeButton, 0, Qt::AlignTop);
    return header;
}

QWidget *KLiteContentDlg::createButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(12, 12, 12, 8));
    layout->setSpacing(KLiteStyle::dpiScaledInt(12));
    layout->addStretch();

    // In the order of ButtonType, which is also the index into m_buttons. The slots are virtual,
    // so an override in a subclass is still reached.
    constexpr std::array handlers{&KLiteContentDlg::onLeftButtonClicked,
                                  &KLiteContentDlg::onMiddleButtonClicked,
                                  &KLiteContentDlg::onRightButtonClicked};
    for (size_t type = 0; type < m_buttons.size(); ++type) {
        m_buttons[type] = new KLiteButton(row);
        connect(m_buttons[type], &KLiteButton::clicked, this, handlers[type]);
        layout->addWidget(m_buttons[type]);
    }
    return row;
}

QString KLiteContentDlg::title() const
{
    return m_titleLabel->text();
}

void KLiteContentDlg::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_header->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

QString KLiteContentDlg::content() const
{
    return m_contentLabel->text();
}

void KLiteContentDlg::setContent(const QString &text)
{
    m_contentLabel->setText(text);
    m_contentArea->setVisible(!text.isEmpty());
}

void KLiteContentDlg::setButtonText(ButtonType type, const QString &text)
{
    button(type)->setText(text);
    updateButtons();
}

void KLiteContentDlg::setButtonVisible(ButtonType type, bool visible)
{
    m_buttonHidden.at(type) = !visible;
    updateButtons();
}

// Both button setters end here, since hiding one button can pass the major role to the next. With
// no text on the left, "OK" in the middle and "Cancel" on the right, the middle button becomes the
// default one.
void KLiteContentDlg::updateButtons()
{
    bool anyShown = false;
    for (size_t type = 0; type < m_buttons.size(); ++type) {
        KLiteButton *button = m_buttons[type];
        const bool shown = !m_buttonHidden[type] && !button->text().isEmpty();
        const bool major = shown && !anyShown;
        button->setVisible(shown);
        button->setDefault(major);
        button->applyThemeClass(major ? "ZephMajorButton" : "ZephAssistButton");
        anyShown |= shown;
    }
    m_buttonRow->setVisible(anyShown);
}

void KLiteContentDlg::setCustomContentWidget(QWidget *widget, int index, Qt::Alignment alignment)
{
    m_customLayout->insertWidget(index, widget, 0, alignment);
}

void KLiteContentDlg::setCustomContentWidgetMargins(const QMargins &margins)
{
    m_customLayout->setContentsMargins(margins);
}

void KLiteContentDlg::setCustomFrameSize(const QSize &size)
{
    m_frameSize = size;
    frameChanged();
}

void KLiteContentDlg::setFixedWidth(int width)
{
    m_frameSize.setWidth(width);
    frameChanged();
}

void KLiteContentDlg::frameChanged()
{
    // Qualified because this class's own setFixedWidth() calls frameChanged() and would recurse
    // without end. The width is fixed, but the height below is only a minimum, so the text can
    // still stretch the dialog.
    if (m_frameSize.width() > 0)
        KLiteDialog::setFixedWidth(m_frameSize.grownBy(shadowMargins()).width());
    if (m_frameSize.height() > 0)
        setMinimumHeight(m_frameSize.grownBy(shadowMargins()).height());
}

QSize KLiteContentDlg::sizeHint() const
{
    // An unset size is -1 by -1, and this raises it to 0 by 0. At a scale of 1 and with margins of
    // 1 on each side, `least` is then 402 by 2.
    QSize frame = m_frameSize.expandedTo({0, 0});
    if (frame.width() == 0)
        frame.setWidth(KLiteStyle::dpiScaledInt(defaultFrameWidth));
    const QSize least = frame.grownBy(shadowMargins());
    const int needed = m_mainLayout->hasHeightForWidth()
        ? m_mainLayout->totalHeightForWidth(least.width())
        : m_mainLayout->totalSizeHint().height();
    return least.expandedTo({0, needed});
}

void KLiteContentDlg::setVisible(bool visible)
{
    // Comes before the base call, so that the limits are in place when the window is sized and
    // shown. A dialog that is already visible keeps the limits it has.
    if (visible && !isVisible())
        fitTextsToScreen();
    KLiteDialog::setVisible(visible);
}

// The dialog grows with its texts up to two thirds of its screen's height, the most that a window
// that sizes itself is given. Beyond that the content scrolls, down to one line in sight. Only
// where the title and that line would not fit on the whole screen does the title give way too, down
// to one line, and end in an ellipsis.
void KLiteContentDlg::fitTextsToScreen()
{
    const QScreen *place = screen();
    if (!place)
        return;
    const int screenHeight = place->availableGeometry().height();
    // How far the height hint exceeds `room`; zero or less means that it fits. The layout caches
    // its heights, so they are dropped first to let a limit just set count.
    const auto excess = [&](int room) {
        m_mainLayout->invalidate();
        return sizeHint().height() - room;
    };
    // Lifts the limits of an earlier show, which would hide how high the texts want to be now.
    m_contentArea->setMaximumHeight(QWIDGETSIZE_MAX);
    m_titleLabel->setMaximumHeight(QWIDGETSIZE_MAX);

    const auto shrink = [&](QWidget *text, int oneLine, int room) {
        const int whole = excess(room);
        if (whole <= 0)
            return;
        text->setMaximumHeight(oneLine);
        const int height = oneLine + whole - excess(room);
        text->setMaximumHeight(qMax(oneLine, height - whole));
    };
    // The dialog is still hidden here, so isVisible() would be false; this asks whether the area
    // will show along with it.
    if (m_contentArea->isVisibleTo(this))
        shrink(m_contentArea, m_contentLabel->minimumSizeHint().height(), screenHeight * 2 / 3);
    shrink(m_titleLabel, m_titleLabel->minimumSizeHint().height(), screenHeight);
}

void KLiteContentDlg::onLeftButtonClicked()
{
    // Leaves the dialog open. A later close() goes through reject() and replaces this result.
    setResult(Accepted);
}

void KLiteContentDlg::onMiddleButtonClicked()
{
    close();
}

void KLiteContentDlg::onRightButtonClicked()
{
    close();
}

void KLiteContentDlg::onCloseButtonClicked()
{
    close();
}

bool KLiteContentDlg::isDragArea(const QPoint &position) const
{
    QRect titleArea = contentsRect();
    // A size set by the caller counts from the top left of the contents. Otherwise the area ends
    // at the header's bottom; with the header hidden, the -1 lies above the top and makes the
    // rectangle invalid, so no title area remains.
    if (m_titleHitTestSize.isValid())
        titleArea.setSize(m_titleHitTestSize);
    else
        titleArea.setBottom(m_header->isVisible() ? m_header->geometry().bottom() : -1);
    return (m_titleHitTest && titleArea.isValid() && titleArea.contains(position))
        || KLiteDialog::isDragArea(position);
}
