/*
 * Offers a list of permission choices in a popup and reports the one clicked. The index of a
 * choice in m_choices is also its button's id in the group, which is how clicks and ticks find
 * their way between the two. Call setOptions() first, then tickChoiceOf() to mark the current
 * state. Disabled options are watched through an event filter, which shows a reminder window
 * beside them.
 */
#include "share/pages/widgets/permission_popup_widget.h"

#include "share/pages/widgets/custom_icon_check_box.h"
#include "share/pages/widgets/mouse_follow_remind_widget.h"
#include "share/pages/widgets/page_controls.h"

#include <QEvent>

using namespace PageControls;

namespace {

constexpr int optionHeight = 28;
constexpr int narrowestOption = 159;
constexpr int widestOption = 360;

} // namespace

bool PermissionChoice::describes(const QJsonObject &link) const
{
    // An empty link matches no choice, not even one whose status is an empty string.
    if (link.isEmpty() || link["status"].toString() != status)
        return false;
    // For "close" the status alone decides: such a link matches whatever range and permission it
    // still carries. For other statuses all three values must agree.
    return status == "close"
        || (link["range"].toString() == range && link["permission"].toString() == permission);
}

KPermissionPopupWidget::KPermissionPopupWidget(QWidget *parent)
    : KLitePopupWidget(parent, Qt::Popup)
{
    applyThemeClass("sharePagePermissionPopupwdigetTheme");
    setShadowThickness(0);
    setContentsMargins(0, 0, 0, 0);
    makeColumn(this, {2, 4, 2, 4});
    addShadowBorder(this);

    connect(&m_group, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &KPermissionPopupWidget::slot_groupBtnClicked);
    // The reminder is a window of its own, so it is hidden explicitly along with the popup.
    connect(this, &KLitePopupWidget::aboutToHide, this, [this] { showRemind(false); });
}

void KPermissionPopupWidget::setOptions(const QList<PermissionChoice> &choices)
{
    // One of them may be in the middle of its click.
    for (QAbstractButton *option : m_group.buttons()) {
        m_group.removeButton(option);
        // Takes the button out of the popup and its layout at once, while deleteLater() keeps the
        // object alive until control is back in the event loop.
        option->setParent(nullptr);
        option->deleteLater();
    }

    m_choices = choices;
    int width = px(narrowestOption);
    for (int id = 0; id < choices.size(); ++id)
        width = qMax(width, addOption(choices[id], id)->sizeHint().width());
    // Three options of which the widest asks for 200 give 200 by 84 unscaled; with the margins of
    // 2 and 4 on either side the popup becomes 204 by 92. Wider options stop at 360.
    const QSize options(qMin(width, px(widestOption)), px(optionHeight) * choices.size());
    setFixedSize(options.grownBy(layout()->contentsMargins()));
}

KCustomIconCheckBox *KPermissionPopupWidget::addOption(const PermissionChoice &choice, int id)
{
    auto *option = new KCustomIconCheckBox(this);
    option->applyThemeClass("sharePagePermissionOptionTheme");
    option->setText(choice.text);
    option->setFixedHeight(px(optionHeight));
    option->setMinimumWidth(px(narrowestOption));
    option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    option->setContentsMargins(px(6, 4, 8, 4));
    option->setSpacing(px(8));
    option->setIcon(KDrawHelper::loadIcon("share_permission_foucs", this));
    option->setEnabled(choice.enabled);
    // Only disabled options are watched, so the reminder never comes up for one that can be
    // chosen.
    if (!choice.enabled)
        option->installEventFilter(this);
    layout()->addWidget(option);
    m_group.addButton(option, id);
    return option;
}

void KPermissionPopupWidget::tickChoiceOf(const QJsonObject &link)
{
    // An exclusive group would not let its last tick go.
    m_group.setExclusive(false);
    // setChecked() does not emit buttonClicked, so ticking here reports no change of permission.
    for (int id = 0; id < m_choices.size(); ++id)
        m_group.button(id)->setChecked(m_choices[id].describes(link));
    m_group.setExclusive(true);
}

void KPermissionPopupWidget::slot_groupBtnClicked(QAbstractButton *button)
{
    // A copy, since a receiver of the signal may call setOptions() and replace m_choices while the
    // arguments are still in use.
    const PermissionChoice choice = m_choices.value(m_group.id(button));
    emit sig_permissionChanged(choice.permission, choice.range, choice.status);
    hide();
}

bool KPermissionPopupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (const auto *option = qobject_cast<KCustomIconCheckBox *>(watched)) {
        // The reminder goes 4 to the right of the option's top right corner, in screen coordinates
        // because it is a window.
        if (event->type() == QEvent::Enter)
            showRemind(true, option->mapToGlobal(option->rect().topRight()) + QPoint(px(4), 0));
        else if (event->type() == QEvent::Leave)
            showRemind(false);
    }
    return KLitePopupWidget::eventFilter(watched, event);
}

void KPermissionPopupWidget::showRemind(bool show, const QPoint &globalPosition)
{
    // Created at the first need and then kept as a child of the popup for later use.
    if (show && !m_reminder) {
        m_reminder = new KNuvShareMouseFollowRemindWidget(this);
        m_reminder->setWindowFlags(Qt::ToolTip);
        addShadowBorder(m_reminder);
    }
    if (show && m_reminder->isHidden()) {
        m_reminder->move(globalPosition);
        m_reminder->show();
    } else if (m_reminder) {
        m_reminder->hide();
    }
}
