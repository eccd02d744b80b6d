/*
 * Stacks dimmed rows in a column and turns a click on a row or a button in it into clicked() with
 * an operation name. The constructor picks the rows by account type and fixes the height from the
 * sum that addRow() gathers, so a row has to be added before that point to be counted. Afterwards
 * only texts change: setLink() and setPermissionText() shorten what does not fit and give the full
 * text as a tooltip.
 */
#include "share/pages/openshare/link_details.h"

#include "share/common/elide.h"
#include "share/pages/openshare/page_style.h"
#include "share/pages/widgets/page_controls.h"

#include <ozmlite/widgets/draw_helper.h>
#include <pelo/i18n.h>

#include <QUrl>

using namespace PageControls;

namespace {

constexpr char inactiveTheme[] = "sendLinkDisabled";
constexpr int shareWayRowHeight = 64;
// What a row's text and the control at its end share.
constexpr int rowTextWidth = 280;

// One icon of the last row. The operation is what clicked() reports, and the flags choose the
// accounts that get the icon.
struct ShareWay
{
    const char *operation;
    const char *icon;
    bool forPersonal;
    bool forCompany;
};

constexpr ShareWay shareWays[] = {
    {"click_wechat", "share_wechat_normal_48", true, true},
    {"click_QQ", "share_qq_normal_48", true, false},
    {"click_copyink_qd", "share_chain_normal_48", true, false},
    {"click_qrcode", "share_qrcode_normal_48", true, true},
    {"click_vesk", "share_vesk_normal_48", false, true},
};

} // namespace

OpenShareLinkDetails::OpenShareLinkDetails(QWidget *parent, bool companyAccount)
    : QWidget(parent)
{
    // The column comes first because addRow() appends to it. The heights add up to 45 + 45 + 65 =
    // 155 for a personal account and 45 + 65 = 110 for a company account.
    makeColumn(this);
    if (!companyAccount)
        addRow(createPermissionRow(), OpenShare::rowHeight);
    addRow(createLinkRow(), OpenShare::rowHeight);
    addRow(createShareWayRow(companyAccount), shareWayRowHeight);
    setFixedHeight(px(m_blockHeight));
}

void OpenShareLinkDetails::addRow(KLiteButton *row, int height)
{
    row->setFixedHeight(px(height));
    layout()->addWidget(OpenShare::makeSeparator(this));
    layout()->addWidget(row);
    // The 1 is the separator. The sum stays unscaled, and the constructor scales the total.
    m_blockHeight += 1 + height;
}

// Dims the button but leaves it enabled, since a disabled widget would not deliver the click that
// is passed on here.
void OpenShareLinkDetails::makeInactive(KLiteButton *button, const QString &operation)
{
    button->setProperty("operation", operation);
    button->setPainterOpacity(OpenShare::inactiveOpacity);
    connect(button, &KLiteButton::clicked, this, [this, operation] { emit clicked(operation); });
}

KLiteButton *OpenShareLinkDetails::createPermissionRow()
{
    m_permissionRow =
        OpenShare::makeCardRow(this, inactiveTheme, "btn_linkpermission", "share_widget_permission",
                               OpenShare::tr("link permission"));
    makeInactive(m_permissionRow, "click_link_permission");

    m_dropdown = makeButton(m_permissionRow, OpenShare::theme(inactiveTheme));
    setIcon(m_dropdown, "share_widget_dropdown", 16);
    m_dropdown->setIconPosition(KLiteButton::IconRight);
    m_dropdown->setAlignment(Qt::AlignRight);
    m_dropdown->setContentsMargins(0, 0, 0, 0);
    m_dropdown->setSpacing(px(4));
    m_dropdown->setFixedSize(px(120, 26));
    makeInactive(m_dropdown, "click_link_permission");
    m_permissionRow->layout()->addWidget(m_dropdown);
    return m_permissionRow;
}

namespace {

QString placeholderLink()
{
    return OpenShare::tr("%1/l/xxxxxxxx").arg(QUrl(KNUV_ONLINE_DOCS_HOME).host());
}

} // namespace

KLiteButton *OpenShareLinkDetails::createLinkRow()
{
    KLiteButton *row = OpenShare::makeCardRow(this, inactiveTheme, "btn_linkcontent",
                                              "share_widget_link", placeholderLink());
    m_linkRow = row;
    makeInactive(row, "click_copylink");

    KLiteButton *copy =
        makeButton(row, OpenShare::theme("copyLinkDisabled"), OpenShare::tr("copy link"));
    copy->setFixedHeight(px(28));
    copy->setMinimumWidth(px(74));
    makeInactive(copy, "click_copylink");
    // Its class is grey already.
    copy->setPainterOpacity(1);
    row->layout()->addWidget(copy);
    m_copyButton = copy;
    return row;
}

KLiteButton *OpenShareLinkDetails::createShareWayRow(bool companyAccount)
{
    KLiteButton *row = OpenShare::makeCardRow(this, inactiveTheme, "btn_sendlink", {}, {});
    makeInactive(row, {});
    // The cast relies on makeCardRow() having given the row a horizontal layout.
    auto *icons = static_cast<QHBoxLayout *>(row->layout());
    icons->setContentsMargins(px(4, 0, 4, 0));
    icons->setSpacing(px(20));

    for (const ShareWay &way : shareWays) {
        if (!(companyAccount ? way.forCompany : way.forPersonal))
            continue;
        KLiteButton *button = makeButton(row, OpenShare::theme("ShareWayIconBtn"));
        setIcon(button, way.icon, 28);
        button->setFixedSize(px(28, 28));
        makeInactive(button, way.operation);
        // The last item is the stretch from makeCardRow(). Inserting before it keeps the icons at
        // the left in table order: index 0 for the first, 1 for the second.
        icons->insertWidget(icons->count() - 1, button);
    }
    return row;
}

// A link is longer than the placeholder, and shares the row's text width with the copy button.
void OpenShareLinkDetails::setLink(const QString &url)
{
    QString shown = url.isEmpty() ? placeholderLink() : url;
    elideText(m_linkRow->textFont(), shown, px(rowTextWidth) - m_copyButton->sizeHint().width());
    m_linkRow->setText(shown);
    // elideText() shortens its argument in place, so comparing it with the url tells whether
    // anything was cut. The placeholder differs from an empty url too, but then the tooltip is
    // that empty url.
    setPlainToolTip(m_linkRow, shown == url ? QString() : url);
}

void OpenShareLinkDetails::setPermissionText(const QString &text)
{
    constexpr int arrowWidth = 20;
    // A company account has no dropdown.
    if (!m_dropdown)
        return;
    m_dropdown->setText(text);
    const QFont font = m_dropdown->textFont();
    const int wanted = px(arrowWidth) + KDrawHelper::textAdvance(text, font);
    // Chinese texts fit the fixed width; those that stand in for them in another language may not.
    if (!pelo::i18n::internationalUi() && pelo::i18n::uiLanguage().startsWith("zh_CN")
        && wanted <= m_dropdown->width())
        return;

    const int available = px(rowTextWidth)
        - KDrawHelper::textAdvance(m_permissionRow->text(), m_permissionRow->textFont());
    // If the row's own text takes 80, then 200 of the 280 remain. A permission text of 150 wants
    // 170 with the arrow and gets it; one of 230 wants 250, so the button stops at 200 and the
    // text is cut to 180.
    m_dropdown->setFixedWidth(qMin(wanted, available));
    setPlainToolTip(m_dropdown, wanted > available ? text : QString());
    if (wanted > available) {
        QString elided = text;
        elideText(font, elided, available - px(arrowWidth));
        m_dropdown->setText(elided);
    }
}
