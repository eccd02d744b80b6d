#include "lite_widget_container_window.h"

#include "draw_helper.h"
#include "lite_icon_widget.h"
#include "lite_label.h"
#include "lite_style.h"

#include <desktop/compositor.h>

#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QScreen>

using namespace KDrawHelper;

namespace {

constexpr int widestTextLine = 400;

// The width of the text's widest line, or more than `widest` if it is wider than that. A long text
// is measured by its start first, which decides it unless it is mostly line breaks.
int neededWidth(const QFontMetrics &metrics, const QString &text, int widest)
{
    const int enough = widest * 4;
    if (text.size() > enough) {
        if (const int width = metrics.size(0, text.left(enough)).width(); width > widest)
            return width + 1;
    }
    return metrics.size(0, text).width() + 1;
}

Qt::WindowFlags framelessWindowFlags(Qt::WindowFlags flags)
{
    if (!(flags & Qt::Window))
        flags = (flags & ~Qt::WindowType_Mask) | Qt::Tool;
    return flags | Qt::FramelessWindowHint;
}

} // namespace

KLiteWidgetContainerWindow::KLiteWidgetContainerWindow(QWidget *parent, Qt::WindowFlags flags,
                                                       const QString &defaultClass)
    : KLiteWidget(parent, framelessWindowFlags(flags), defaultClass)
    , m_iconWidget(new KLiteIconWidget(this))
    , m_label(new KLiteLabel(this))
    , m_shadowThickness(contentsMarginsOfShadow(defaultClass).left())
{
    setAttribute(Qt::WA_TranslucentBackground, desktop::isCompositing());
    m_iconWidget->hide();
    m_label->hide();
    m_spacing = KLiteStyle::dpiScaledInt(8);
    KLiteWidgetContainerWindow::themeChanged();
}

QString KLiteWidgetContainerWindow::defaultText() const
{
    return m_label->text();
}

void KLiteWidgetContainerWindow::setDefaultText(const QString &text)
{
    m_label->setText(text);
    adjustDefaultContentSize();
}

QIcon KLiteWidgetContainerWindow::defaultIcon() const
{
    return m_iconWidget->icon();
}

void KLiteWidgetContainerWindow::setDefaultIcon(const QIcon &icon)
{
    m_iconWidget->setIcon(icon);
    adjustDefaultContentSize();
}

void KLiteWidgetContainerWindow::setDefaultIconSize(const QSize &size)
{
    m_iconWidget->setIconSize(size);
}

void KLiteWidgetContainerWindow::setSpacing(int spacing)
{
    m_spacing = spacing;
    if (m_layout)
        m_layout->setSpacing(spacing);
}

void KLiteWidgetContainerWindow::adjustDefaultContentSize()
{
    m_iconWidget->setVisible(m_showsDefaultContent && !defaultIcon().isNull());
    m_label->setVisible(m_showsDefaultContent && !defaultText().isEmpty());

    const int widest = KLiteStyle::dpiScaledInt(widestTextLine);
    const int needed = neededWidth(m_label->fontMetrics(), defaultText(), widest);
    m_label->setWordWrap(needed > widest);
    m_label->setFixedWidth(qMin(needed, widest));
    m_label->setFixedLineHeight(m_label->fontMetrics().height());
    // The window grows up to two thirds of its screen's height, the most that a window sizing
    // itself is given; the label ends its text in an ellipsis there.
    if (const QScreen *place = screen()) {
        const QMargins margins = contentsMargins();
        m_label->setMaximumHeight(place->availableGeometry().height() * 2 / 3 - margins.top()
                                  - margins.bottom());
    }
}

void KLiteWidgetContainerWindow::setContentWidget(QWidget *content)
{
    delete m_content;
    m_content = content;
    m_showsDefaultContent = false;
    adjustDefaultContentSize();
    contentLayout()->addWidget(content);
}

void KLiteWidgetContainerWindow::setShadowThickness(int thickness)
{
    m_shadowThickness = thickness;
    updateMargins();
    updateMask();
}

QMargins KLiteWidgetContainerWindow::shadowMargins() const
{
    return QMargins() + m_shadowThickness;
}

void KLiteWidgetContainerWindow::setContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins({left, top, right, bottom});
}

void KLiteWidgetContainerWindow::setContentsMargins(const QMargins &margins)
{
    m_ownMargins = true;
    KLiteWidget::setContentsMargins(margins);
}

QWidget *KLiteWidgetContainerWindow::relatedWindowWidget(QObject *object) const
{
    auto *owner = object ? qobject_cast<QWidget *>(object->parent()) : nullptr;
    return owner ? owner->window() : nullptr;
}

void KLiteWidgetContainerWindow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (testAttribute(Qt::WA_ShowWithoutActivating))
            setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        if (!std::exchange(m_initialized, true))
            init();
        // An effect draws a masked window out of place, and its shadow would be cut away anyway.
        if (graphicsEffect())
            graphicsEffect()->setEnabled(testAttribute(Qt::WA_TranslucentBackground));
        adjustSize();
        prepareContentAnchor();
    }
    KLiteWidget::setVisible(visible);
}

void KLiteWidgetContainerWindow::init()
{
    // A subclass may have given the window a layout of its own instead.
    if (m_content || (layout() && !m_layout))
        return;
    contentLayout()->addWidget(m_iconWidget);
    contentLayout()->addWidget(m_label);
    m_showsDefaultContent = true;
    adjustDefaultContentSize();
}

void KLiteWidgetContainerWindow::drawShadow(QPainter *painter)
{
    // A graphics effect casts the shadow itself.
    if (testAttribute(Qt::WA_TranslucentBackground) && !graphicsEffect())
        KLiteWidget::drawShadow(painter);
}

void KLiteWidgetContainerWindow::resizeEvent(QResizeEvent *event)
{
    KLiteWidget::resizeEvent(event);
    updateMask();
}

void KLiteWidgetContainerWindow::themeChanged()
{
    m_label->applyThemeClass(effectiveThemeClass());
    adjustDefaultContentSize();
    updateMargins();
}

QHBoxLayout *KLiteWidgetContainerWindow::contentLayout()
{
    if (!m_layout) {
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(m_spacing);
    }
    return m_layout;
}

void KLiteWidgetContainerWindow::updateMargins()
{
    if (!m_ownMargins)
        KLiteWidget::setContentsMargins(shadowMargins()
                                        + getMarginsFromTheme(effectiveThemeClass()));
}

// Without a compositor nothing is translucent, so all but the body is cut away.
void KLiteWidgetContainerWindow::updateMask()
{
    if (testAttribute(Qt::WA_TranslucentBackground))
        return;
    const int radius = getHintFromTheme(effectiveThemeClass(), Prop_BorderRadius);
    setMask(getBoundRegion(rect() - shadowMargins(), KLiteStyle::dpiScaled(radius)));
}
