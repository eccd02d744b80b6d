/*
 * Checks the native notices: the texts they build from the caller's data, their place and size,
 * and what each way of closing reports. A test shows a notice through WindowCaller, presses its
 * controls and compares the close result with the usage events and the last command that was
 * started. Expected texts write "<" and ">" around inserted values; apart() turns them into
 * Unicode direction isolates, and readsLeftToRight() checks the resulting order on a laid-out
 * line. Language and scale are configured before a window is shown, so that it is built with them.
 */
#include "core/skin.h"
#include "core/widgets/custom_flat_button.h"
#include "support/cut_texts.h"
#include "support/journals.h"
#include "utilitywindows/removednotice/names_line.h"
#include "utilitywindows/window_caller.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_clickable_label.h>
#include <ozmlite/widgets/lite_content_dlg.h>
#include <ozmlite/widgets/lite_label.h>

#include <QApplication>
#include <QScreen>
#include <QTextLayout>

namespace {

constexpr int accessRecord = 4;
constexpr int removedNotice = 7;
constexpr int retryPrompt = 9;

// Finds the line by its English beginning and returns null when the notice has no such line.
// Callers assert on it before using the label.
const QLabel *namesLabel(const QWidget *window)
{
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().startsWith("Recently deleted:"))
            return label;
    }
    return nullptr;
}

// Gives null for a window of another class, so it suits the retry prompt only.
KLiteContentDlg *asDialog(QWidget *window)
{
    return qobject_cast<KLiteContentDlg *>(window);
}

// A text in which "<" and ">" stand for the marks that set a value apart from what is around it.
QString apart(QString text)
{
    // U+2068 opens an isolate and U+2069 closes it. Each "<" and ">" is replaced, so neither can
    // be used here for anything else, not even in the patterns of the NamesLine test.
    return text.replace('<', QChar(0x2068)).replace('>', QChar(0x2069));
}

// Whether the part of the text reads left to right on the screen, one character after another.
bool readsLeftToRight(const QString &text, const QString &part, const QFont &font)
{
    const int start = text.indexOf(part);
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Compares each character's position with that of the next, so the last one needs no turn of
    // its own. Text laid out right to left has falling positions and fails at the first pair.
    for (int index = start; index < start + part.size() - 1; ++index) {
        if (line.cursorToX(index) >= line.cursorToX(index + 1))
            return false;
    }
    // indexOf() gives -1 for a part that is not in the text, which counts as a failure.
    return start >= 0;
}

} // namespace

TEST(RetryPrompt, TextsAndEventsFollowWhatHasGrown)
{
    // In the first row the storage value itself looks like a placeholder. Filling in the values
    // one after another would replace its "%2" with "2 GB"; it has to stay as "%2 GB". The other
    // rows show that Action may be the string "19", that an array gives the type "unknown", and
    // that 19 without a size limit falls back to the storage text with an empty value.
    const struct
    {
        const char *ext, *title, *content, *type;
    } cases[] = {
        {R"({"RemainingStorage": "%2 GB", "FilesizeLimit": "2 GB", "Action": 51})", "enough room",
         "<%2 GB> of your cloud storage is free, and files of up to <2 GB> can be uploaded.\n",
         "space&filesize"},
        {R"({"RemainingStorage": "", "FilesizeLimit": "2 GB", "Action": "19"})", "raised to <2 GB>",
         "Files of up to <2 GB> can now be uploaded.", "filesize"},
        {R"({"RemainingStorage": "5 GB", "Action": []})", "enough room",
         "<5 GB> of your cloud storage is free.", "unknown"},
        {R"({"Action": 19})", "enough room", "<> of your cloud storage is free.", "unknown"},
    };
    // Every way of closing other than the retry button gives no result; Esc posts no click.
    const std::function<void(KLiteContentDlg *)> closers[] = {
        [](KLiteContentDlg *prompt) { ASSERT_TRUE(clickButton(prompt, "Cancel")); },
        [](KLiteContentDlg *prompt) { prompt->closeButton()->click(); },
        [](KLiteContentDlg *prompt) { QTest::keyClick(prompt, Qt::Key_Escape); },
    };
    WindowCaller caller;
    // The cases take turns with the closers: four cases use ways 0, 1, 2 and 0 again. A row
    // inserted in between changes which way the later ones are closed.
    int closer = 0;
    for (const auto &[ext, title, content, type] : cases) {
        SCOPED_TRACE(ext);
        KLiteContentDlg *prompt = asDialog(caller.show(retryPrompt, {}, json(ext)));
        EXPECT_TRUE(prompt->title().endsWith(apart(title)));
        EXPECT_TRUE(prompt->content().startsWith(apart(content)));
        EXPECT_EQ(lastUsageEvent("cloud_retry_popup_show")["type"], type);
        // Events of earlier cases are still in the journal, so only the growth in their number
        // says what this closing did.
        const int clicksBefore = usageEvents("cloud_retry_popup_click").size();
        const int way = closer++ % 3;
        const bool isEscape = way == 2;
        closers[way](prompt);
        EXPECT_EQ(caller.takeResult(), QJsonObject());
        EXPECT_EQ(usageEvents("cloud_retry_popup_click").size(), clicksBefore + (isEscape ? 0 : 1));
        // After Escape the last click event would be one left by an earlier case.
        if (!isEscape) {
            EXPECT_EQ(lastUsageEvent("cloud_retry_popup_click")["target"], "cancel");
        }
    }
}

TEST(RetryPrompt, SizeWithARightToLeftOverrideLeavesTheSentenceInOrder)
{
    WindowCaller caller;
    // U+202E makes the text after it run right to left. The isolate around the value has to end
    // that effect, so that the rest of the sentence keeps its order.
    KLiteContentDlg *prompt = asDialog(
        caller.show(retryPrompt, {}, json(R"({"RemainingStorage": "\u202e12 GB", "Action": 32})")));
    const QString content = prompt->content();
    EXPECT_TRUE(content.startsWith(apart(QString::fromUtf8("<\u202e12 GB> of your cloud"))));
    // Only the font of this label is used; the text is laid out anew from content().
    const auto *label = prompt->findChildren<KLiteLabel *>().last();
    EXPECT_TRUE(readsLeftToRight(content, " of your cloud storage is free.", label->font()));
    prompt->close();
}

TEST(RetryPrompt, StaysInItsCornerAtOneSizeAndAcceptsOnce)
{
    WindowCaller caller;
    const QPointer<QWidget> prompt = caller.show(retryPrompt);
    const QRect place = prompt->geometry();
    // The available area leaves out what the desktop reserves, such as a task bar, so the prompt
    // must not cover that.
    EXPECT_EQ(place.bottomRight(),
              QApplication::primaryScreen()->availableGeometry().bottomRight());
    prompt->hide();
    prompt->show();
    EXPECT_EQ(prompt->geometry(), place);

    asDialog(prompt)->button(KLiteContentDlg::LeftButton)->click();
    // Closing once more after the retry button must not replace the result that the button gave.
    prompt->close();
    EXPECT_EQ(caller.takeResult(), json(R"({"action": "Accepted"})"));

    // Runs while showModally() is still waiting, because the prompt has to be closed before that
    // call can return.
    const auto retry = [](QWidget *window) { EXPECT_TRUE(clickButton(window, "Retry upload")); };
    EXPECT_EQ(caller.showModally(retryPrompt, {}, retry), json(R"({"action": "Accepted"})"));
}

TEST(NamesLine, ShowsWhatFitsAndKeepsExtensions)
{
    KNuvCloudSkin::instance();
    constexpr int width = 440;
    QFont font;
    // A size in pixels keeps the measured widths independent of the screen's resolution.
    font.setPixelSize(14);
    // At 14 pixels, 200 letters "m" are far wider than the 440 available, so this name cannot
    // appear uncut.
    const QString longName = QString(200, 'm');
    // Names come out sorted, and at most three of four are shown, followed by the total. A long
    // name is cut in the middle so that ".docx" survives. With "b." in front, the long part is
    // itself the extension: next to "a" the name is dropped and only counted, but it is cut when
    // it stands alone or when asWhole is set.
    const struct
    {
        QStringList names;
        bool asWhole;
        const char *pattern;
    } cases[] = {
        {{"a"}, false, "<a>"},
        {{"d", "c", "b", "a"}, false, R"(<a>, <b>, <c> \(4 files in all\))"},
        {{longName + ".docx", "a"}, false, R"(<a>, <m+…m+\.docx>)"},
        {{"a", longName + ".docx", "z"}, false, R"(<a>, <m+…m+\.docx> \(3 files in all\))"},
        {{"a", "b." + longName}, false, R"(<a> \(2 files in all\))"},
        {{"a", "b." + longName}, true, R"(<a>, <b\.m+…m+>)"},
        {{"b." + longName}, false, R"(<b\.m+…m+>)"},
    };
    for (const auto &[names, asWhole, pattern] : cases) {
        // One flag for each name. The two lists must be equally long: the last check of this test
        // passes two names with one flag and gets an empty text.
        const QVariantList types = QVector<QVariant>(names.size(), asWhole).toList();
        const QString line = NamesLine(font, width).buildNamesText(names, types);
        EXPECT_TRUE(line.contains(QRegularExpression("^Recently deleted: " + apart(pattern) + "$")))
            << line.toStdString();
        // Allows one pixel per name beyond the width, so a line with two names may measure 442.
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(line), width + names.size());
    }
    EXPECT_EQ(NamesLine(font, width).buildNamesText({"a", "b"}, {true}), "");
}

TEST(RemovedNotice, ListsNamesAsPlainTextAndOpensTheRecycleBin)
{
    // Set before the notice is built, so that the order of the names does not depend on the
    // machine's locale.
    qputenv("LC_ALL", "C");
    QLocale::setDefault(QLocale::c());
    WindowCaller caller;
    const QWidget *notice = caller.show(removedNotice, {}, json(R"({"callFrom": "drive",
        "nameList": ["file10", "File2", "file1"], "typeList": [false, false, false]})"));
    ASSERT_TRUE(namesLabel(notice));
    // Digits count as numbers and case is ignored. Plain character order would give File2, file1,
    // file10.
    EXPECT_EQ(namesLabel(notice)->text(), apart("Recently deleted: <file1>, <File2>, <file10>"));
    // As plain text, a name that looks like markup is shown literally.
    EXPECT_EQ(namesLabel(notice)->textFormat(), Qt::PlainText);

    ASSERT_TRUE(clickButton(notice, "No more prompts")
                && clickButton(notice, "Open the Recycle Bin"));
    EXPECT_EQ(caller.takeResult(), json(R"({"disableNotify": true})"));
    // The command is compared as base64, so the bytes must match exactly: compact JSON with its
    // keys in alphabetical order, and each backslash doubled as JSON requires.
    const QByteArray recycleBin =
        R"({"action":"loadCloudFiles","ids":"0@virutal_item\\recyclebin@virutal_item",)"
        R"("path":"我的云文档\\回收站","source":"clouddisk"})";
    EXPECT_EQ(lastCommand(),
              QStringList({"/andromir", "plugin://pageStartPage?" + recycleBin.toBase64()}));
    // With callFrom "drive" the event is cloud_drivefile_delete; the tests below that give no
    // callFrom find theirs under cloud_syncfile_delete.
    EXPECT_EQ(
        lastUsageEvent("cloud_drivefile_delete"),
        json(R"({"action": "recycle", "dialogtype": "yunpanfiledelete", "notshow": "true"})"));
}

TEST(RemovedNotice, NameWithARightToLeftOverrideReordersNoOtherName)
{
    WindowCaller caller;
    const QWidget *notice = caller.show(removedNotice, {}, json(R"({"callFrom": "drive",
        "nameList": ["\u202eabc.docx", "second.docx"], "typeList": [false, false]})"));
    ASSERT_TRUE(namesLabel(notice));
    const QString shown = namesLabel(notice)->text();
    EXPECT_EQ(shown, apart(QString::fromUtf8("Recently deleted: <\u202eabc.docx>, <second.docx>")));
    // The separator is checked too, because an override that reached past its own name would turn
    // around the commas and the names after them.
    for (const char *part : {"Recently deleted: ", ", ", "second.docx"})
        EXPECT_TRUE(readsLeftToRight(shown, part, namesLabel(notice)->font())) << part;
}

TEST(RemovedNotice, SigningOutIgnoresTheBoxAndOnlyTheChineseLayoutLinksToHelp)
{
    configureHost("application/language", "zh_CN");
    WindowCaller caller;
    // Neither value is a list, so the notice opens without a line of names instead of failing.
    const QWidget *notice =
        caller.show(removedNotice, {}, json(R"({"nameList": 3, "typeList": {}})"));
    EXPECT_FALSE(namesLabel(notice));
    QTest::mouseClick(notice->findChild<KLiteClickableLabel *>(), Qt::LeftButton);
    EXPECT_TRUE(QByteArray::fromBase64(lastCommand().value(1).section('?', 1).toUtf8())
                    .contains("/detail?id=4827"));

    ASSERT_TRUE(clickButton(notice, "No more prompts"));
    // Signing out ends the notice without any closing button. The ticked box is then ignored: the
    // result is empty and the event still says "show".
    configureHost("account/signedIn", false);
    EXPECT_EQ(caller.takeResult(), QJsonObject());
    EXPECT_EQ(lastUsageEvent("cloud_syncfile_delete")["action"], "show");
}

// A language of its own layout, for which the module has no catalogue: the English texts stand in,
// and each of them has the room that it needs.
TEST(RemovedNotice, LanguageWithoutACatalogueShowsTextsWhole)
{
    configureHost("application/language", "zh_CN");
    WindowCaller caller;
    const QWidget *notice = caller.show(removedNotice, {}, json(R"({"callFrom": "drive",
        "nameList": ["a.docx", "b.docx"], "typeList": [false, false]})"));
    ASSERT_TRUE(namesLabel(notice));
    EXPECT_EQ(namesLabel(notice)->text(), apart("Recently deleted: <a.docx>, <b.docx>"));
    EXPECT_TRUE(notice->findChild<KLiteClickableLabel *>());

    EXPECT_THAT(cutTexts(notice), testing::IsEmpty());
}

TEST(RemovedNoticeOnDesktop, EscapeActsAsTheCloseButton)
{
    // The notice has to become the active window even though the host is not in the foreground.
    configureHost("application/inForeground", false);
    WindowCaller caller;
    QWidget *notice = caller.show(removedNotice);
    ASSERT_TRUE(waitUntil([&] { return notice->isActiveWindow(); }));
    ASSERT_TRUE(clickButton(notice, "No more prompts"));
    // Unlike signing out, Escape keeps the ticked box in the result and is reported as "cancel".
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
        // Kept in a variable so that begin() and end() belong to the same list; findChildren()
        // returns a new one on each call.
        const auto buttons = window->findChildren<KCustomFlatButton *>();
        // The close button is taken to be the first flat button that has an icon.
        const auto close = std::find_if(buttons.begin(), buttons.end(), [](const auto *button) {
            return !button->icon().isNull();
        });
        ASSERT_NE(close, buttons.end());
        // The icon has to grow with its button: at scale 2 both measure 32 pixels, so no margin is
        // left around it.
        EXPECT_EQ((*close)->size(), QSize(32, 32));
        EXPECT_EQ((*close)->iconSize(), QSize(32, 32));
        (*close)->click();
        caller.takeResult();
    }
}
