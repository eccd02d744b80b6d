#include "content_board_dlg.h"

#include "draw_helper.h"
#include "lite_style.h"

#include <QEvent>
#include <QVBoxLayout>

KContentBoardDlg::KContentBoardDlg(QWidget *parent, Qt::WindowFlags flags)
    : KLiteDialog(parent, flags)
{
}

void KContentBoardDlg::attachContentWidget(QWidget *content)
{
    if (!layout()) {
        KDrawHelper::resetLayout(new QVBoxLayout(this));
        // The owner decides the size, down to a single pixel, whatever the content asks for.
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    }
    if (m_content) {
        m_content->removeEventFilter(this);
        m_content->hide();
        layout()->removeWidget(m_content);
    }
    m_content = content;
    layout()->addWidget(content);
    content->installEventFilter(this);
}

QSize KContentBoardDlg::contentSize() const
{
    return size().shrunkBy(shadowMargins()).expandedTo({1, 1});
}

void KContentBoardDlg::setFixedContentSize(const QSize &size)
{
    m_fixedContentSize = size;
    m_fixedWindowSize = size.grownBy(shadowMargins());
    setFixedSize(m_fixedWindowSize);
}

bool KContentBoardDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        roundContent();
    return KLiteDialog::eventFilter(watched, event);
}

void KContentBoardDlg::frameChanged()
{
    // Unless the owner has since fixed the window itself at another size.
    if (m_fixedContentSize.isValid() && size() == m_fixedWindowSize)
        setFixedContentSize(m_fixedContentSize);
    roundContent();
}

// Square content, such as a web page, would stick out of the frame's round corners.
void KContentBoardDlg::roundContent()
{
    if (!m_content)
        return;
    if (!hasShadow())
        return m_content->clearMask();
    const int radius =
        KDrawHelper::getHintFromTheme(effectiveThemeClass(), KDrawHelper::Prop_BorderRadius);
    m_content->setMask(
        KDrawHelper::getBoundRegion(m_content->rect(), KLiteStyle::dpiScaled(radius)));
}
