/*
 * Lays out the parts that the link pages share and fills them from the page data. Each
 * ...Changed() method takes one section of that data and updates its widgets, and the slots send
 * clicks on as page actions followed by a usage report. A button's action travels in its
 * actionProperty, which updateButton() writes and the click and data methods read. The derived
 * page supplies the report types, the click data and the share click, and turns the greyed parts
 * live when its link can be used.
 */
#include "share/pages/link_page.h"

#include "share/common/elide.h"
#include "share/common/share_source.h"
#include "share/pages/widgets/border_widget.h"
#include "share/pages/widgets/eliding_label.h"
#include "share/pages/widgets/page_controls.h"
#include "share/pages/widgets/send_file_button.h"

#include <pelo/settings.h>

#include <QJsonArray>

using namespace PageControls;

namespace {

constexpr char fileNameTheme[] = "sharePageFileNameTheme";
constexpr int pageWidth = 460;
constexpr int titleHeight = 48;
constexpr int sendFileHeight = 44;
constexpr int linkBoxHeight = 44;
constexpr int applicationHeight = 88;
constexpr qreal greyedOpacity = 0.3;

// The tool pane has a title of its own.
bool isToolStyle()
{
    return KNuvShare::currentShareSource() == ShareEnum::RozuraVadiv_ToolStyle;
}

// An action that is not in the table gives an empty operation, and the click is reported with
// that.
QString applicationOperation(const QString &action)
{
    static const QMap<QString, QString> operations{{"Action_Wechat", "click_wechat"},
                                                   {"Action_QQ", "click_QQ"},
                                                   {"Action_QRCode", "click_qrcode"}};
    return operations.value(action);
}

} // namespace

KNuvShareLinkPage::KNuvShareLinkPage(const QString &name, QWidget *parent,
                                     ShareEnum::PageAction shareAction)
    : KNuvSharePageBase(name, parent)
{
    // Only the title and the body get the side margins. The send-file area goes straight into the
    // outer column, below the stretch, so it spans the page's width and stays at the bottom.
    QVBoxLayout *content = makeColumn(nullptr, {24, 18, 24, 0});
    content->addWidget(createTitleRow());
    content->addSpacing(px(6));
    content->addWidget(createBody(shareAction));

    QVBoxLayout *column = makeColumn(this);
    column->addLayout(content);
    column->addStretch();
    column->addWidget(createSendFileArea());
}

QWidget *KNuvShareLinkPage::createTitleRow()
{
    m_titleRow = new QWidget(this);
    markTitleBar(m_titleRow);
    m_fileIcon = makeIcon(m_titleRow, {}, 24);
    // Hidden until fileInfoChanged() finds an icon for the file's name.
    m_fileIcon->hide();
    m_fileNameLabel = makeLabel(m_titleRow, fileNameTheme, 28);

    KLiteButton *close = makeCloseButton(m_titleRow);
    registerButton(close, "btn_close");
    setButtonAction(close, ShareEnum::Action_PageClose);
    connect(close, &KLiteButton::clicked, this, &KNuvShareLinkPage::slot_close);

    QHBoxLayout *row = makeRow(m_titleRow, {0, 0, 0, 20}, 8);
    row->addWidget(m_fileIcon);
    row->addWidget(m_fileNameLabel, 1);
    row->addWidget(close);
    return m_titleRow;
}

QWidget *KNuvShareLinkPage::createBody(ShareEnum::PageAction shareAction)
{
    m_body = new QWidget(this);
    m_textLabel = new ElidingLabel(m_body);
    m_textLabel->applyThemeClass("sharePageTextTheme");
    m_textLabel->setFixedHeight(px(22));
    // The row is as high as a button that a page may add to it.
    m_textRow = makeRow(nullptr, {}, 8);
    // The label is 22 high, so without the strut the row would grow by 2 as soon as a button 24
    // high joined it, and the page's fixed sum of heights would no longer fit.
    m_textRow->addStrut(px(24));
    m_textRow->addWidget(m_textLabel, 1);

    auto *applicationArea = new QWidget(m_body);
    applicationArea->setFixedHeight(px(applicationHeight));
    // However many applications there are, they do not widen the page.
    applicationArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_applicationRow = makeRow(applicationArea, {}, 8);
    m_applicationRow->setAlignment(Qt::AlignLeft);

    m_bodyLayout = makeColumn(m_body, {0, 0, 0, 20});
    m_bodyLayout->addLayout(m_textRow);
    m_bodyLayout->addSpacing(px(18));
    m_bodyLayout->addWidget(createLinkBox(shareAction));
    m_bodyLayout->addSpacing(px(16));
    m_bodyLayout->addWidget(applicationArea);
    return m_body;
}

QWidget *KNuvShareLinkPage::createLinkBox(ShareEnum::PageAction shareAction)
{
    m_linkBox = new KNuvShareBorderWidget(m_body);
    // The box and its label start with the greyed classes. setLinkLive() replaces both, and
    // nothing in this class turns them back.
    m_linkBox->setThemeClass("sharePageLinkWidgetDisableTheme");
    m_linkBox->setFixedHeight(px(linkBoxHeight));
    m_linkLabel = new ElidingLabel(m_linkBox);
    m_linkLabel->setObjectName("link");
    m_linkLabel->applyThemeClass("sharePageLinkDisableTheme");

    m_shareButton = makeButton(m_linkBox, "sharePageShareButtonTheme");
    m_shareButton->setFixedHeight(px(linkBoxHeight));
    m_shareButton->setMinimumWidth(px(88));
    m_shareButton->setMaximumWidth(px(160));
    registerButton(m_shareButton, "btn_share");
    // This is only the starting action. updateButton() replaces it when the page data names
    // another, so code that needs the current one must read the property.
    setButtonAction(m_shareButton, shareAction);
    connect(m_shareButton, &KLiteButton::clicked, this, &KNuvShareLinkPage::slot_shareClicked);

    QHBoxLayout *row = makeRow(m_linkBox, {12, 0, 0, 0}, 8);
    row->addWidget(m_linkLabel, 1);
    row->addWidget(m_shareButton);
    return m_linkBox;
}

QWidget *KNuvShareLinkPage::createSendFileArea()
{
    m_sendFileArea = new QWidget(this);
    m_sendFileButton = new KNuvShareSendFileButton(m_sendFileArea);
    m_sendFileButton->applyThemeClass("sharePageSendFileButtonTheme");
    m_sendFileButton->setSpacing(px(8));
    m_sendFileButton->setFixedHeight(px(sendFileHeight));
    m_sendFileButton->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_sendFileButton->setContentsMargins(px(24, 0, 24, 0));
    m_sendFileButton->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    registerButton(m_sendFileButton, "btn_send_file");
    connect(m_sendFileButton, &KLiteButton::clicked, this,
            &KNuvShareLinkPage::slot_sendFileClicked);
    makeRow(m_sendFileArea, {1, 0, 1, 0})->addWidget(m_sendFileButton);
    return m_sendFileArea;
}

void KNuvShareLinkPage::insertAboveLinkBox(QWidget *row)
{
    // The new row lands below the spacing that follows the text row and directly on top of the
    // link box. Several rows keep the order of the calls, the last one being nearest to the box. A
    // page that adds a row has to count its height in the bare height it gives to sizeFrom().
    m_bodyLayout->insertWidget(m_bodyLayout->indexOf(m_linkBox), row);
}

// The bare height covers everything but the title and the send-file button. With 234 the height is
// 234 + 48 + 44 = 326, in the tool style 278, and without the send-file button 44 less in either
// case.
QSize KNuvShareLinkPage::sizeFrom(int bareHeight) const
{
    return px(pageWidth,
              bareHeight + (isToolStyle() ? 0 : titleHeight)
                  + (m_sendFileOffered ? sendFileHeight : 0));
}

void KNuvShareLinkPage::onPageShow()
{
    reportShowOnce(reportType());
}

void KNuvShareLinkPage::fileInfoChanged(const QJsonObject &fileInfo)
{
    const QString fileName = fileInfo["fname"].toString();
    const QIcon icon = fileName.isEmpty() ? QIcon() : getFileIcon(fileName);
    // Without a name or an icon the one shown before stays.
    if (icon.isNull())
        return;
    m_fileIcon->setIcon(icon);
    m_fileIcon->show();
}

void KNuvShareLinkPage::shareButtonChanged(const QJsonObject &shareButton)
{
    if (!shareButton.isEmpty())
        updateButton(m_shareButton, shareButton);
}

void KNuvShareLinkPage::moreShareChanged(const QJsonObject &moreShare)
{
    // Data without applications leaves the list empty, so a later call can still fill the row.
    // Once there is a button, further data is ignored.
    if (!m_applications.isEmpty())
        return;
    for (const QJsonValue entry : moreShare["applications"].toArray()) {
        // Made without a theme class, because setApplicationsLive() at the end gives each button
        // the class for the current state.
        KLiteButton *button = makeButton(m_applicationRow->parentWidget(), {});
        setIcon(button, entry["icon"].toString(), 48);
        button->setIconPosition(KLiteButton::IconTop);
        button->setSpacing(px(4));
        button->setFixedSize(px(76, applicationHeight));
        updateButton(button, entry.toObject());
        connect(button, &KLiteButton::clicked, this, &KNuvShareLinkPage::slot_applicationClicked);
        m_applicationRow->addWidget(button);
        m_applications.append(button);
    }
    // The page may have called setApplicationsLive() before there were any buttons, so the
    // remembered state is applied to the new ones here.
    setApplicationsLive(m_applicationsLive);
}

void KNuvShareLinkPage::sendFileChanged(const QJsonObject &sendFile)
{
    if (m_sendFileOffered && !sendFile.isEmpty())
        updateSendFileButton(sendFile);
}

void KNuvShareLinkPage::sourceChanged(const QJsonObject &source)
{
    // The data only tells that the source may have changed. The decision comes from the current
    // share source, not from the fields of the object.
    if (!source.isEmpty())
        m_titleRow->setHidden(isToolStyle());
}

void KNuvShareLinkPage::updateButton(KLiteButton *button, const QJsonObject &data)
{
    // The text is replaced even by an empty one, while the name and the action keep their old
    // values when the data lacks them. Data for a button therefore has to carry its text each
    // time.
    button->setText(data["text"].toString());
    if (const QString name = data["name"].toString(); !name.isEmpty())
        registerButton(button, name);
    if (const QString action = data["action"].toString(); !action.isEmpty())
        button->setProperty(actionProperty, action);
}

void KNuvShareLinkPage::updateSendFileButton(const QJsonObject &sendFile)
{
    updateButton(m_sendFileButton, sendFile);
    if (const QString icon = sendFile["icon"].toString(); !icon.isEmpty())
        setIcon(m_sendFileButton, icon, 16);
    if (const QString arrow = sendFile["arrow"].toString(); !arrow.isEmpty())
        setArrow(m_sendFileButton, arrow);
}

bool KNuvShareLinkPage::isTitleHidden() const
{
    // isHidden() tells whether the row itself was hidden. isVisible() would also be false while
    // the whole page is off screen, and texts that arrive before the page shows would then lose
    // their title.
    return m_titleRow->isHidden();
}

void KNuvShareLinkPage::setTitle(const QString &title)
{
    const QString elided = elidedTextByTheme(title, 0, fileNameTheme);
    m_fileNameLabel->setText(elided);
    // The full title becomes the tooltip only when it was shortened. Otherwise the tooltip is
    // cleared, so that one from a longer title before does not stay.
    setPlainToolTip(m_fileNameLabel, elided == title ? QString() : title);
}

void KNuvShareLinkPage::setLinkText(const QString &link)
{
    if (!link.isEmpty())
        m_linkLabel->setText(link);
}

void KNuvShareLinkPage::setLinkLive()
{
    m_linkBox->setThemeClass("sharePageLinkWidgetTheme");
    m_linkLabel->applyThemeClass("sharePageLinkTheme");
}

void KNuvShareLinkPage::setApplicationsLive(bool live)
{
    // Kept before the loop so that buttons made later by moreShareChanged() start in the same
    // state. Going live or grey changes only the class and the opacity. The buttons are not
    // disabled here, so a greyed one still reports its click and runs its action.
    m_applicationsLive = live;
    for (KLiteButton *button : qAsConst(m_applications)) {
        button->applyThemeClass(live ? "sharePageAppButtonTheme"
                                     : "sharePageAppButtonDisableTheme");
        button->setPainterOpacity(live ? 1 : greyedOpacity);
    }
}

bool KNuvShareLinkPage::isSendFileSettingOn()
{
    return pelo::KNUVCloudSettings().value("usercenter/share/sendfileVisible", false).toBool();
}

void KNuvShareLinkPage::setSendFileOffered(bool offered)
{
    // The flag is set before updateGeometry() because sizeFrom() counts the button's 44 by it.
    m_sendFileOffered = offered;
    m_sendFileArea->setHidden(!offered);
    updateGeometry();
}

void KNuvShareLinkPage::slot_applicationClicked()
{
    // The slot serves all application buttons and finds the clicked one by sender(). An override
    // may call this from its own body, as sender() stays valid until the slot returns. A plain
    // call from outside a signal finds no button and does nothing.
    auto *button = qobject_cast<KLiteButton *>(sender());
    if (!button)
        return;
    pageButtonTriggered(button, applicationClickData());
    reportClick(applicationOperation(button->property(actionProperty).toString()));
}

void KNuvShareLinkPage::slot_sendFileClicked()
{
    pageButtonTriggered(m_sendFileButton);
    emit sig_dcInfoReport(sendFileReportType(), "click", "click_send_local_file");
}

void KNuvShareLinkPage::reportClick(const QString &operation)
{
    emit sig_dcInfoReport(reportType(), "click", operation);
}

QJsonObject KNuvShareLinkPage::shareButtonData() const
{
    // Read from the button at the time of the call, so later page data and a changed text are
    // included.
    return {{"action", m_shareButton->property(actionProperty).toString()},
            {"clickText", m_shareButton->text()}};
}

QJsonObject KNuvShareLinkPage::copyLinkData() const
{
    // Callers can tell a missing link by the empty object. A "link" that lacks a field gives an
    // empty text for it instead.
    if (!m_pageData.contains("link"))
        return {};
    const QJsonValue link = m_pageData["link"];
    return {{"fname", link["fname"].toString()},
            {"linkUrl", link["link_url"].toString()},
            {"PermissonActionText", link["permission_text"].toString()}};
}

QJsonObject KNuvShareLinkPage::sharedFileData() const
{
    QJsonObject link = copyLinkData();
    // The name in "fileInfo" has to win, and the loop below overwrites equal keys, so the link's
    // own name is taken out first.
    link.remove("fname");
    QJsonObject data = m_pageData["fileInfo"].toObject();
    for (const QJsonObject &addition : {shareButtonData(), link}) {
        for (auto entry = addition.begin(); entry != addition.end(); ++entry)
            data.insert(entry.key(), entry.value());
    }
    return data;
}
