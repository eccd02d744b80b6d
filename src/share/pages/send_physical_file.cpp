/*
 * Builds a fixed-size page that tells the user a folder was opened and names the file to send. The
 * constructor stacks the title bar, notice, file box, hint and finish row; createFileBox also sets
 * the labels that fileInfoChanged fills later, so it must have run before any file info arrives.
 * The close and finish buttons both end in slot_close, while the open button triggers a page
 * action.
 */
#include "share/pages/send_physical_file.h"

#include "core/switches.h"
#include "share/pages/widgets/border_widget.h"
#include "share/pages/widgets/page_controls.h"

#include <QDir>

using namespace PageControls;

namespace {

constexpr char labelTheme[] = "shareSendPhysicalFileLabelTheme";
// The limit for the file name and the folder name, in units that px() scales to the screen.
constexpr int widestName = 130;

// The height is given unscaled and goes through px() here, so callers must not scale it
// themselves.
KNuvShareBorderWidget *makePanel(QWidget *parent, const QString &themeClass, int height)
{
    auto *panel = new KNuvShareBorderWidget(parent);
    panel->setThemeClass(themeClass);
    panel->setFixedHeight(px(height));
    return panel;
}

} // namespace

KNuvShareSendPhysicalFile::KNuvShareSendPhysicalFile(const QString &name, QWidget *parent)
    : KNuvSharePageBase(name, parent)
{
    KLiteLabel *hint = makeLabel(
        this, labelTheme, 44,
        tr("Please use the familiar way to send it to your partner (QQ, WeChat, email, etc.)"));
    // The hint is a full sentence that can exceed the page width, so it wraps. Its label is 44
    // high, which holds exactly two lines of 22.
    hint->setWordWrap(true);
    hint->setFixedLineHeight(px(22));

    QVBoxLayout *column = makeColumn(this, {24, 22, 24, 20});
    column->addWidget(createTitleBar());
    column->addSpacing(px(16));
    column->addWidget(createNotice());
    column->addSpacing(px(12));
    column->addWidget(createFileBox());
    column->addSpacing(px(12));
    column->addWidget(hint);
    column->addSpacing(px(12));
    column->addWidget(createFinishRow());
    // Takes up the height left over, so the rows above keep their spacing instead of spreading
    // out.
    column->addStretch();
}

QWidget *KNuvShareSendPhysicalFile::createTitleBar()
{
    auto *bar = new QWidget(this);
    // Marks the bar so that the page base can treat it as the title bar; the close button is a
    // child of it.
    markTitleBar(bar);
    bar->setFixedHeight(px(26));
    KLiteButton *close = makePlateCloseButton(bar);
    registerButton(close, "btn_close");
    setButtonAction(close, ShareEnum::Action_PageClose);
    connect(close, &KLiteButton::clicked, this, &KNuvShareSendPhysicalFile::slot_close);

    QHBoxLayout *row = makeRow(bar, {0, 1, 0, 1});
    // The stretch of 1 gives the title all spare width and so pushes the close button to the right
    // edge.
    row->addWidget(makeLabel(bar, "shareSendPhysicalFilePaneTitleTheme", 24, tr("Send File")), 1);
    row->addWidget(close);
    return bar;
}

QWidget *KNuvShareSendPhysicalFile::createNotice()
{
    QWidget *notice = makePanel(this, "shareSendPhysicalFileWidgetTheme", 40);
    QHBoxLayout *row = makeRow(notice, {20, 0, 0, 0}, 8);
    row->addWidget(makeIcon(notice, "reminder_surface_information_l_24", 16));
    row->addWidget(
        makeLabel(notice, labelTheme, 22, tr("Windows Explorer has been opened for you")), 1);
    return notice;
}

QWidget *KNuvShareSendPhysicalFile::createFileBox()
{
    QWidget *box = makePanel(this, "KNuvShareBorderWidgetTheme", 66);
    m_folderLabel = makeLabel(box, labelTheme, 22);
    m_fileNameLabel = makeLabel(box, "sharePageLinkTheme", 20);
    // Has no parent widget because it is nested in the row below; the box can hold only one
    // top-level layout.
    QVBoxLayout *names = makeColumn(nullptr);
    names->addWidget(m_folderLabel);
    names->addWidget(m_fileNameLabel);

    m_openButton = makeButton(box, "KNuvShareSendPhysicalFile_KLiteButton_Text_Assist", tr("Open"));
    m_openButton->setFixedSize(px(86, 30));
    // The action is attached to the button itself, and slot_sendFileClicked later triggers it by
    // passing the same button.
    setButtonAction(m_openButton, ShareEnum::Action_openFilePath);
    connect(m_openButton, &KLiteButton::clicked, this,
            &KNuvShareSendPhysicalFile::slot_sendFileClicked);

    QHBoxLayout *row = makeRow(box, {12, 12, 12, 12}, 12);
    row->addWidget(makeIcon(box, "format_fill_folder_m_32", 36));
    // Only the names stretch, so the icon and the button keep their size whatever the names are.
    row->addLayout(names, 1);
    row->addWidget(m_openButton);
    return box;
}

QWidget *KNuvShareSendPhysicalFile::createFinishRow()
{
    auto *row = new QWidget(this);
    row->setFixedHeight(px(34));
    KLiteButton *finish = makeButton(row, "shareSendFileFinishButtonTheme", tr("Finish"));
    finish->setObjectName("FinishBtn");
    finish->setFixedSize(px(72, 32));
    connect(finish, &KLiteButton::clicked, this, &KNuvShareSendPhysicalFile::slot_close);
    // makeRow installs the layout on the row widget, so the returned pointer is needed only to add
    // the button.
    makeRow(row, {1, 0, 1, 0})->addWidget(finish, 0, Qt::AlignRight);
    return row;
}

QSize KNuvShareSendPhysicalFile::pageSize() const
{
    return px(438, 304);
}

void KNuvShareSendPhysicalFile::onPageShow()
{
    // Showing the page again does not add another report.
    reportShowOnce("send_local_file");
}

void KNuvShareSendPhysicalFile::fileInfoChanged(const QJsonObject &fileInfo)
{
    // "fname" is a full path. If it is missing or the file no longer exists, the labels keep their
    // earlier text.
    const QFileInfo file(fileInfo["fname"].toString());
    if (!file.exists())
        return;
    // Cuts in the middle, so both the start of a name and its extension stay readable.
    const auto elided = [this](const QString &name) {
        return fontMetrics().elidedText(name, Qt::ElideMiddle, px(widestName));
    };
    m_fileNameLabel->setText(elided(file.fileName()));

    // Only the last folder of the path is shown: for C:/Users/me/Desktop/a.docx that is "Desktop",
    // which is then translated. The comparison ignores case, as Windows does for folder names.
    const QDir folder = file.absoluteDir();
    const QString name = folder.dirName();
    if (name.compare("Downloads", Qt::CaseInsensitive) == 0)
        m_folderLabel->setText(tr("Downloads"));
    else if (name.compare("Desktop", Qt::CaseInsensitive) == 0)
        m_folderLabel->setText(tr("Desktop"));
    else if (name.isEmpty())
        m_folderLabel->setText(QDir::toNativeSeparators(folder.path()));
    else
        m_folderLabel->setText(elided(name));
}

void KNuvShareSendPhysicalFile::slot_sendFileClicked()
{
    // Triggers the action set in createFileBox; the report that follows differs by mode in page
    // name and operation.
    pageButtonTriggered(m_openButton);
    if (KCloudModuleUtil::isSyncAssistMode())
        emit sig_dcInfoReport("send_local_file", "click", "open");
    else
        emit sig_dcInfoReport("forward", "click", "click_send_local_file");
}
