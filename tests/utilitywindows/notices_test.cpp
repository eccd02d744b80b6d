#include "core/skin.h"
#include "core/widgets/custom_flat_button.h"
#include "support/journals.h"
#include "utilitywindows/removednotice/names_line.h"
#include "utilitywindows/window_caller.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_clickable_label.h>
#include <ozmlite/widgets/lite_content_dlg.h>

#include <QApplication>
#include <QScreen>

namespace {

constexpr int accessRecord = 4;
constexpr int removedNotice = 7;
constexpr int retryPrompt = 9;

const QLabel *namesLabel(const QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().startsWith("Recently deleted:"))
            return label;
    }
    return nullptr;
}

KLiteContentDlg *asDialog(QWidget *window)
{
    return qobject_cast<KLiteContentDlg *>(window);
}

} // namespace

TEST(RetryPrompt, TextsAndEventsFollowWhatHasGrown)
{
    const struct
    {
        const char *ext, *title, *content, *type;
    } cases[] = {
        {R"({"RemainingStorage": "%2 GB", "FilesizeLimit": "2 GB", "Action": 51})", "enough room",
         "%2 GB of your cloud storage is free, and files of up to 2 GB can be uploaded.\n",
         "space&filesize"},
        {R"({"RemainingStorage": "", "FilesizeLimit": "2 GB", "Action": "19"})", "raised to 2 GB",
         "Files of up to 2 GB can now be uploaded.", "filesize"},
        {R"({"RemainingStorage": "5 GB", "Action": []})", "enough room",
         "5 GB of your cloud storage is free.", "unknown"},
        {R"({"Action": 19})", "enough room", " of your cloud storage is free.", "unknown"},
    };
    // Every way of closing other than the retry button gives no result; Esc posts no click.
    const std::function<void(KLiteContentDlg *)> closers[] = {
        [](KLiteContentDlg *prompt) { ASSERT_TRUE(clickButton(prompt, "Cancel")); },
        [](KLiteContentDlg *prompt) { prompt->closeButton()->click(); },
        [](KLiteContentDlg *prompt) { QTest::keyClick(prompt, Qt::Key_Escape); },
    };
    WindowCaller caller;
    int closer = 0;
    for (const auto &[ext, title, content, type] : cases) {
        SCOPED_TRACE(ext);
        KLiteContentDlg *prompt = asDialog(caller.show(retryPrompt, {}, json(ext)));
        EXPECT_TRUE(prompt->title().endsWith(title));
        EXPECT_TRUE(prompt->content().startsWith(content));
        EXPECT_EQ(lastUsageEvent("cloud_retry_popup_show")["type"], type);
        const int clicksBefore = usageEvents("cloud_retry_popup_click").size();
        const int way = closer++ % 3;
        const bool isEscape = way == 2;
        closers[way](prompt);
        EXPECT_EQ(caller.takeResult(), QJsonObject());
        EXPECT_EQ(usageEvents("cloud_retry_popup_click").size(), clicksBefore + (isEscape ? 0 : 1));
        if (!isEscape) {
            EXPECT_EQ(lastUsageEvent("cloud_retry_popup_click")["target"], "cancel");
        }
    }
}

TEST(RetryPrompt, StaysInItsCornerAtOneSizeAndAcceptsOnce)
{
    WindowCaller caller;
    const QPointer<QWidget> prompt = caller.show(retryPrompt);
    const QRect place = prompt->geometry();
    EXPECT_EQ(place.bottomRight(),
              QApplication::primaryScreen()->availableGeometry().bottomRight());
    prompt->hide();
    prompt->show();
    EXPECT_EQ(prompt->geometry(), place);

    asDialog(prompt)->button(KLiteContentDlg::LeftButton)->click();
    prompt->close();
    EXPECT_EQ(caller.takeResult(), json(R"({"action": "Accepted"})"));

    const auto retry = [](QWidget *window) { EXPECT_TRUE(clickButton(window, "Retry upload")); };
    EXPECT_EQ(caller.showModally(retryPrompt, {}, retry), json(R"({"action": "Accepted"})"));
}

TEST(NamesLine, ShowsWhatFitsAndKeepsExtensions)
{
    KNuvCloudSkin::instance();
    constexpr int width = 440;
    QFont font;
    font.setPixelSize(14);
    const QString longName = QString(200, 'm');
    const struct
    {
        QStringList names;
        bool asWhole;
        const char *pattern;
    } cases[] = {
        {{"a"}, false, "a"},
        {{"d", "c", "b", "a"}, false, R"(a, b, c \(4 files in all\))"},
        {{longName + ".docx", "a"}, false, R"(a, m+…m+\.docx)"},
        {{"a", longName + ".docx", "z"}, false, R"(a, m+…m+\.docx \(3 files in all\))"},
        {{"a", "b." + longName}, false, R"(a \(2 files in all\))"},
        {{"a", "b." + longName}, true, R"(a, b\.m+…m+)"},
        {{"b." + longName}, false, R"(b\.m+…m+)"},
    };
    for (const auto &[names, asWhole, pattern] : cases) {
        const QVariantList types = QVector<QVariant>(names.size(), asWhole).toList();
        const QString line = NamesLine(font, width).buildNamesText(names, types);
        EXPECT_TRUE(
            line.contains(QRegularExpression("^Recently deleted: " + QString(pattern) + "$")))
            << line.toStdString();
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), width + names.size());
    }
    EXPECT_EQ(NamesLine(font, width).buildNamesText({"a", "b"}, {true}), "");
}

TEST(RemovedNotice, ListsNamesAsPlainTextAndOpensTheRecycleBin)
{
    qputenv("LC_ALL", "C");
    QLocale::setDefault(QLocale::c());
    WindowCaller caller;
    const QWidget *notice = caller.show(removedNotice, {}, json(R"({"callFrom": "drive",
        "nameList": ["file10", "File2", "file1"], "typeList": [false, false, false]})"));
    ASSERT_TRUE(namesLabel(notice));
    EXPECT_EQ(namesLabel(notice)->text(), "Recently deleted: file1, File2, file10");
    EXPECT_EQ(namesLabel(notice)->textFormat(), Qt::PlainText);

    ASSERT_TRUE(clickButton(notice, "No more prompts")
                && clickButton(notice, "Open the Recycle Bin"));
    EXPECT_EQ(caller.takeResult(), json(R"({"disableNotify": true})"));
    const QByteArray recycleBin =
        R"({"action":"loadCloudFiles","ids":"0@virutal_item\\recyclebin@virutal_item",)"
        R"("path":"我的云文档\\回收站","source":"clouddisk"})";
    EXPECT_EQ(lastCommand(),
              QStringList({"/andromir", "plugin://pageStartPage?" + recycleBin.toBase64()}));
    EXPECT_EQ(
        lastUsageEvent("cloud_drivefile_delete"),
        json(R"({"action": "recycle", "dialogtype": "yunpanfiledelete", "notshow": "true"})"));
}

TEST(RemovedNotice, SigningOutIgnoresTheBoxAndOnlyTheChineseLayoutLinksToHelp)
{
    configureHost("application/language", "zh_CN");
    WindowCaller caller;
    const QWidget *notice =
        caller.show(removedNotice, {}, json(R"({"nameList": 3, "typeList": {}})"));
    EXPECT_FALSE(namesLabel(notice));
    QTest::mouseClick(notice->findChild<KLiteClickableLabel *>(), Qt::LeftButton);
    EXPECT_TRUE(QByteArray::fromBase64(lastCommand().value(1).section('?', 1).toUtf8())
                    .contains("/detail?id=4827"));

    ASSERT_TRUE(clickButton(notice, "No more prompts"));
    configureHost("account/signedIn", false);
    EXPECT_EQ(caller.takeResult(), QJsonObject());
    EXPECT_EQ(lastUsageEvent("cloud_syncfile_delete")["action"], "show");
}

TEST(RemovedNoticeOnDesktop, EscapeActsAsTheCloseButton)
{
    configureHost("application/inForeground", false);
    WindowCaller caller;
    QWidget *notice = caller.show(removedNotice);
    ASSERT_TRUE(waitUntil([&] { return notice->isActiveWindow(); }));
    ASSERT_TRUE(clickButton(notice, "No more prompts"));
    QTest::keyClick(notice, Qt::Key_Escape);
    EXPECT_EQ(caller.takeResult(), json(R"({"disableNotify": true})"));
    EXPECT_EQ(lastUsageEvent("cloud_syncfile_delete")["action"], "cancel");
}

TEST(UtilityWindows, CloseIconsFillTheirScaledButtons)
{
    configureHost("scale", 2);
    WindowCaller caller;
    for (const int type : {removedNotice, accessRecord}) {
        SCOPED_TRACE(type);
        QPointer<QWidget> window = caller.show(type);
        const auto buttons = window->findChildren<KCustomFlatButton *>();
        const auto close = std::find_if(buttons.begin(), buttons.end(), [](const auto *button) {
            return !button->icon().isNull();
        });
        ASSERT_NE(close, buttons.end());
        EXPECT_EQ((*close)->size(), QSize(32, 32));
        EXPECT_EQ((*close)->iconSize(), QSize(32, 32));
        (*close)->click();
        caller.takeResult();
    }
}
