/*
 * Shows a question with a confirm and a cancel button, in one of two forms: stopping collaboration
 * or cancelling a share. setQuestion switches the title, the description and the confirm button's
 * action together, so that they agree. The constructor picks a first form, and optionsChanged
 * replaces it once the share's own options arrive. Confirming hands the button to the base class,
 * while the cancel and close buttons both end in slot_close.
 */
#include "share/pages/cancel_widget.h"

#include "core/isolated_text.h"
#include "core/skin.h"
#include "core/switches.h"
#include "share/common/elide.h"
#include "share/pages/widgets/page_controls.h"

using namespace PageControls;

namespace {

constexpr char reportType[] = "share_off";
constexpr int widestGroupName = 180;

} // namespace

KNuvShareCancelWidget::KNuvShareCancelWidget(const QString &pageName, QWidget *parent)
    : KNuvSharePageBase(pageName, parent)
    , m_titleLabel(new KLiteLabel(this))
    , m_descriptionLabel(new KLiteLabel(this))
    , m_confirmButton(makeButton(this, "okButtonTheme", tr("confirm")))
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvShareCancelWidget::slot_skinChanged);

    m_titleLabel->setFixedHeight(px(28));
    KLiteButton *close = makeCloseButton(this);
    connect(close, &KLiteButton::clicked, this, &KNuvShareCancelWidget::slot_close);
    QHBoxLayout *titleRow = makeRow(nullptr, {}, 8);
    titleRow->addWidget(makeIcon(this, "share_warning", 24));
    // The stretch gives the title all the spare width, which keeps the close button at the right
    // edge.
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(close);

    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptionLabel->setFixedLineHeight(px(22));
    // Room for two lines of 22 pixels; a longer description would not fit.
    m_descriptionLabel->setFixedHeight(px(44));

    m_confirmButton->setFixedHeight(px(30));
    m_confirmButton->setMinimumWidth(px(80));
    connect(m_confirmButton, &KLiteButton::clicked, this, &KNuvShareCancelWidget::slot_okClicked);
    KLiteButton *cancel = makeButton(this, "cancelButtonTheme", tr("cancel"));
    cancel->setFixedSize(px(80, 30));
    connect(cancel, &KLiteButton::clicked, this, &KNuvShareCancelWidget::slot_close);
    QHBoxLayout *buttonRow = makeRow(nullptr, {}, 12);
    buttonRow->addStretch();
    buttonRow->addWidget(m_confirmButton);
    buttonRow->addWidget(cancel);

    QVBoxLayout *column = makeColumn(this, {24, 18, 24, 18});
    column->addLayout(titleRow);
    column->addSpacing(px(8));
    column->addWidget(m_descriptionLabel);
    column->addStretch();
    column->addLayout(buttonRow);

    // Called directly for the first styling, since the signal comes only when the skin changes
    // later.
    slot_skinChanged();
    // A provisional question, chosen by the sync mode, for the time before options with content
    // arrive.
    setQuestion(KCloudModuleUtil::isSyncAssistMode());
}

QSize KNuvShareCancelWidget::pageSize() const
{
    return px(420, 158);
}

void KNuvShareCancelWidget::onPageShow()
{
    reportShowOnce(reportType);
}

void KNuvShareCancelWidget::optionsChanged(const QJsonObject &options)
{
    // Empty options keep the question that is shown. Read further, the missing "supportCoop" would
    // count as false and turn the page into the cancel-share form.
    if (options.isEmpty())
        return;
    // The name is passed on only for a group file; otherwise it is empty and setQuestion picks a
    // general description.
    setQuestion(options["supportCoop"].toBool(),
                options["isGroupFile"].toBool() ? options["groupName"].toString() : QString());
}

void KNuvShareCancelWidget::setQuestion(bool stopsCollaboration, const QString &groupName)
{
    m_titleLabel->setText(stopsCollaboration ? tr("stop collaboration") : tr("cancel share"));
    // The object name follows the question, so code that finds the button by name has to expect
    // either one.
    m_confirmButton->setObjectName(stopsCollaboration ? "btn_stopCollaboration"
                                                      : "btn_cancelShare");
    // slot_okClicked passes on the button without naming an action, so the action has to be
    // attached here each time the question changes.
    setButtonAction(m_confirmButton,
                    stopsCollaboration ? ShareEnum::Action_StopCollaboration
                                       : ShareEnum::Action_CancelShare);

    // A group name takes precedence for the description only; the title and the action still
    // follow stopsCollaboration.
    if (!groupName.isEmpty()) {
        // elideText shortens its argument in place, so it needs a copy of the constant parameter.
        QString name = groupName;
        // elideText expects real pixels and does not scale, so the width is scaled here. The
        // label's own font is used for measuring, to match what is drawn.
        elideText(m_descriptionLabel->font(), name, px(widestGroupName));
        m_descriptionLabel->setText(tr("External members will be moved out, only")
                                    + KCloudModuleUtil::isolated(name)
                                    + tr("Member accessibility"));
    } else if (stopsCollaboration) {
        m_descriptionLabel->setText(tr("After you stop collaborating, work partners will not be "
                                       "able to view your files until you restart them."));
    } else {
        m_descriptionLabel->setText(
            tr("People who have joined the sharing will be stopped from accessing"));
    }
}

void KNuvShareCancelWidget::slot_okClicked()
{
    pageButtonTriggered(m_confirmButton);
    emit sig_dcInfoReport(reportType, "click", "closelink_sure");
}

void KNuvShareCancelWidget::slot_close()
{
    emit sig_dcInfoReport(reportType, "click", "cancel");
    // The class name in front is needed: a plain slot_close() would call this override again
    // without end.
    KNuvSharePageBase::slot_close();
}

void KNuvShareCancelWidget::slot_skinChanged()
{
    // The theme is looked up under the name of this class, so renaming the class also changes
    // which theme entries apply. The sizes and colours below are handed over with each label.
    const QString themeClass = staticMetaObject.className();
    styleLabel(m_titleLabel, themeClass, KDrawHelper::Prop_Title, 20, QColor(255, 170, 0));
    styleLabel(m_descriptionLabel, themeClass, KDrawHelper::Prop_Text, 14, QColor(68, 78, 99));
}
