/*
 * Puts an icon widget and a label in a row and forwards the accessors to them, so text, icon and
 * spacing are stored there and not here. The label takes its theme class from this widget through
 * themeChanged().
 */
#include "lite_content_label.h"

#include "draw_helper.h"
#include "lite_icon_widget.h"
#include "lite_label.h"
#include "lite_style.h"

#include <QHBoxLayout>

KLiteContentLabel::KLiteContentLabel(QWidget *parent)
    : QWidget(parent)
    , KLiteThemeSupports(this, "ZephLabel")
    , m_iconWidget(new KLiteIconWidget(this))
    , m_label(new KLiteLabel(this))
{
    auto *row = new QHBoxLayout(this);
    KDrawHelper::resetLayout(row);
    row->setSpacing(KLiteStyle::dpiScaledInt(4));
    row->addWidget(m_iconWidget);
    row->addWidget(m_label, 1);
    m_iconWidget->hide();
    // Gives the label its first theme class, as it did not exist yet when the base class was set
    // up.
    KLiteContentLabel::themeChanged();
}

QString KLiteContentLabel::text() const
{
    return m_label->text();
}

void KLiteContentLabel::setText(const QString &text)
{
    m_label->setText(text);
}

void KLiteContentLabel::setTextAreaWidth(int width)
{
    // Without wrapping, the fixed width would not break the text into lines.
    m_label->setWordWrap(true);
    m_label->setFixedWidth(width);
}

QIcon KLiteContentLabel::icon() const
{
    return m_iconWidget->icon();
}

void KLiteContentLabel::setIcon(const QIcon &icon)
{
    m_iconWidget->setIcon(icon);
    // A hidden widget takes no room or spacing, so without an icon the text starts at the left
    // edge.
    m_iconWidget->setVisible(!icon.isNull());
}

QSize KLiteContentLabel::iconSize() const
{
    return m_iconWidget->iconSize();
}

void KLiteContentLabel::setIconSize(const QSize &size)
{
    m_iconWidget->setIconSize(size);
}

int KLiteContentLabel::spacing() const
{
    return layout()->spacing();
}

void KLiteContentLabel::setSpacing(int spacing)
{
    layout()->setSpacing(spacing);
}

void KLiteContentLabel::themeChanged()
{
    m_label->applyThemeClass(effectiveThemeClass());
}
