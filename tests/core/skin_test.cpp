/*
 * Runs the module's skin and the file icons against a host set up by configureHost, and reads the
 * effects back from Qt: resource folders, translations, theme colours and rendered pixels. Values
 * that decide how the skin starts, such as the add-on's folder or the language, are written before
 * KNuvCloudSkin::instance() is first called. That object is shared by the whole process, and some
 * tests leave a mapped library, an exit handler or a skin without its resources behind, so no test
 * may count on the state another one left.
 */
#include "core/file_icons.h"
#include "core/file_type_icon_engine.h"
#include "core/paths.h"
#include "core/skin.h"
#include "support/fixture.h"

#include <ozmlite/widgets/draw_helper.h>
#include <ozmlite/widgets/lite_skin.h>
#include <ozmlite/widgets/theme_data.h>
#include <pelo/dirs.h>

#include <QDirIterator>
#include <QLibrary>

using namespace KCloudModuleUtil;

namespace {

// Configures a copy of the add-on, in a folder whose name looks like a placeholder.
QString configureAddon(const QByteArray &version)
{
    const QString installed = pelo::dirs::frameworks("addons/knuvcloudskin/libknuvcloudskin.so");
    // The copy has a path of its own, which lets isLoaded() tell it from the installed library. A
    // path with %2 in it breaks if it goes through a chain of QString::arg() calls.
    const QString copy = writeFile("skin%2/libknuvcloudskin.so", readFile(installed));
    writeFile("skin%2/version.tag", version);
    configureHost("plugins/knuvcloudskin", QFileInfo(copy).path());
    return copy;
}

// Searches the kernel's list of files mapped into this process. A part of a path matches too, so a
// folder stands for whatever is mapped from below it.
bool isLoaded(const QString &library)
{
    return readFile("/proc/self/maps").contains(library.toUtf8());
}

bool drawsSomething(const QIcon &icon)
{
    const QImage image = icon.pixmap(32, 32).toImage();
    // Images of different formats compare as unequal, and a blank icon would then pass for a drawn
    // one. An icon without a pixmap gives two null images, which are equal, so the answer is
    // false.
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image != blank;
}

using SkinAddonVersion = testing::TestWithParam<std::pair<const char *, bool>>;

} // namespace

TEST_P(SkinAddonVersion, ConfiguredAddonIsUsedOnlyWithTheSameMajorNumber)
{
    const auto [version, accepted] = GetParam();
    const QString configured = configureAddon(version);

    // The one in the addons folder stands in for one that is rejected.
    EXPECT_EQ(KNuvCloudSkin::instance()->currentSkinName(), "light");
    EXPECT_EQ(isLoaded(configured), accepted) << version;
}

// A higher minor number, a trailing newline and an empty part are accepted. "2.0.0" fails on its
// major number, while "1.0" is refused although it starts with 1.
INSTANTIATE_TEST_SUITE_P(Skin, SkinAddonVersion,
                         testing::Values(std::pair("1.9.3\n", true), std::pair("1..0.0", true),
                                         std::pair("2.0.0", false), std::pair("1.0", false)));

TEST(Skin, AddonThatIsAlreadyLoadedIsNotChecked)
{
    // Destroying the temporary QLibrary does not unload the library, so the copy stays mapped. The
    // test above sees this version rejected, yet here the installed library is not loaded in its
    // place.
    ASSERT_TRUE(QLibrary(configureAddon("2.0.0")).load());
    EXPECT_NE(KNuvCloudSkin::instance()->liteSkin(), nullptr);
    EXPECT_FALSE(isLoaded(pelo::dirs::frameworks("addons/knuvcloudskin")));
}

TEST(Skin, WithoutTheAddonTheResourcesAreStillRegistered)
{
    configureHost("unavailable/pluginMgr", true);
    // Gives the isDarkSkin() check below its meaning: without an add-on the answer is false even
    // though the host names the dark skin.
    configureHost("skin", "dark");

    const KNuvCloudSkin *skin = KNuvCloudSkin::instance();
    EXPECT_EQ(skin->liteSkin(), nullptr);
    EXPECT_EQ(skin->currentSkinName(), "");
    EXPECT_FALSE(skin->isDarkSkin());
    EXPECT_TRUE(QDir(":/knuvcloudmodule/icons_svg").exists());
}

// Registered before the skin exists, the check runs after the skin's end, as the process exits.
TEST(Skin, GivesItsResourcesBackAtTheModulesEnd)
{
    // Exit handlers and destructors of static objects run in reverse order of registration. Below
    // instance(), this check would run while the resources are still there.
    std::atexit([] {
        if (QDir(":/knuvcloudmodule/icons_svg").exists()) {
            std::fputs("the module's resources outlived it\n", stderr);
            // The test has ended by now, so only the exit status can report a failure. Calling
            // std::exit again from a handler is undefined.
            std::_Exit(EXIT_FAILURE);
        }
    });
    KNuvCloudSkin::instance();
    EXPECT_TRUE(QDir(":/knuvcloudmodule/icons_svg").exists());
}

TEST(Skin, FollowsTheProfileAndOutlivesItsSetUp)
{
    KNuvCloudSkin *skin = KNuvCloudSkin::instance();
    QSignalSpy changes(skin, &KNuvCloudSkin::skinChanged);
    EXPECT_FALSE(skin->isDarkSkin());
    EXPECT_TRUE(KDrawHelper::hasThemeClass("KToast2022"));

    configureHost("skin", "dark");
    ASSERT_TRUE(waitUntil([skin] { return skin->isDarkSkin(); }));
    skin->onAppAboutToQuit();

    // One change of the host's value gives one signal, and quitting adds none. The theme classes
    // and resources go at quit, but the skin's name can still be asked for.
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(skin->currentSkinName(), KSkin::getDefaultDarkSkinName());
    EXPECT_FALSE(KDrawHelper::hasThemeClass("KToast2022"));
    EXPECT_FALSE(QDir(":/knuvcloudmodule/icons_svg").exists());
}

// Source texts that are keys, not texts: none of them may reach the screen as it stands. The module
// has English texts only, and they stand in for every other language.
TEST(Skin, KeysAreTranslatedInALanguageWithoutACatalogueUntilQuit)
{
    configureHost("application/language", "zh_CN");
    const struct
    {
        // Context and key are looked up literally, spelling included, so changing either in one
        // place only leaves the key on the screen.
        const char *context, *key, *translation;
    } keys[] = {
        {"KNuvCloudWidget_FileRpcRemovedWindow", "split symbol", ", "},
        {"KNuvCloudWidget_FileRpcRemovedWindow", "and %1 other files", " (%1 files in all)"},
        {"KNuvCloudWidget_FolderSelectorWindow", "SaveAs", "Save As"},
        {"KSendFileWindow", "download", "Downloading"},
        {"KNuvShareOpenShareWidget", "other", "others: "},
        {"KNuvShareOpenShareWidget", "online", " online"},
        {"KNuvSharePersonalShareWidget", "total%1people", "%1 people"},
        {"KNuvShareCancelWidget", "External members will be moved out, only",
         "External members will be moved out, only members of “"},
        {"KNuvShareCancelWidget", "Member accessibility", "” keep their access"},
        {"KNuvShareEnableShareLink", "The link has been copied, currently",
         "Link copied. Access: "},
        {"KNuvShareProcedureBase", "file by", "Created by"},
        {"KNuvShareProcedureBase", "Create, %1", "· %1"},
        {"KNuvShareGetCollaboratorsCount", "getCollaboratorsCountFinsih failed",
         "The collaborators could not be counted"},
        {"KNuvShareGeCollaboratorsOnlineCount", "getCollaboratorsOnlineCount failed",
         "Who is online could not be found out"},
        {"KNuvShareFetchSharePermissions", "read,copy content,print",
         "Can read, copy the content and print"},
        {"KShareWindows", "File close read", "You may not view this document"},
        {"KShareWindows", "user not auth perm", "You are not allowed to share this document"},
    };
    KNuvCloudSkin::instance();
    for (const auto &[context, key, translation] : keys)
        EXPECT_EQ(QCoreApplication::translate(context, key), QString(translation)) << key;

    KNuvCloudSkin::instance()->onAppAboutToQuit();
    EXPECT_EQ(QCoreApplication::translate(keys[0].context, keys[0].key), keys[0].key);
}

// A malformed file, an unknown base class and an unknown colour in an icon all warn, and so fail.
TEST(Skin, EveryIconDrawsAndEveryColourExistsInBothSkins)
{
    KLiteSkin *skin = KNuvCloudSkin::instance()->liteSkin();
    QStringList icons = skin->propertySource()->properties("Icons").keys();
    QStringList classes;
    for (const QString &root :
         {QString(":/ozmlite"), QString(":/knuvcloudmodule"), subThemeDir()}) {
        QDirIterator files(root, {"*.svg", "*.json"}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            if (files.next().endsWith(".svg"))
                icons << files.fileInfo().completeBaseName();
            else
                classes << json(readFile(files.filePath())).keys();
        }
    }
    // A root that yields no files would only shorten the lists, and the loops below would still
    // pass. These names prove that the search found something.
    ASSERT_TRUE(icons.contains("toast_error") && icons.contains("sub_theme_test_svg"));

    for (const char *name : {"dark", "light"}) {
        skin->setSkin(name);
        for (const QString &icon : qAsConst(icons))
            EXPECT_TRUE(drawsSomething(KDrawHelper::loadIcon(icon))) << qPrintable(icon);

        const KLiteThemeData &theme = *skin->propertySource();
        for (const QString &themeClass : qAsConst(classes)) {
            for (const QJsonValue property : theme.properties(themeClass)) {
                for (const char *state : {"color", "hover", "down", "checked", "disabled"}) {
                    // A state that the property lacks reads as "transparent", a valid colour, so
                    // only colours that are written out can fail.
                    const QString color = property[state].toString("transparent");
                    EXPECT_TRUE(theme.color(color).isValid())
                        << qPrintable(themeClass + ' ' + color);
                }
            }
        }
    }
}

TEST(FileIcons, SuffixesFindTheirKind)
{
    KNuvCloudSkin::instance();
    // Suffixes match in any case but only as a whole: "DOCX" gives "nuv", while "ex" falls to
    // "other".
    const std::pair<QString, QString> cases[] = {
        {"DOCX", "nuv"}, {"csv", "qz"},  {"apk", "msi"},
        {"ex", "other"}, {"a", "other"}, {"", "other"},
    };
    for (const auto &[suffix, kind] : cases) {
        EXPECT_EQ(fileTypeIconName(suffix), "filetypeicon_" + kind);
        EXPECT_EQ(fileListTypeIcon(suffix).name(), "filetype_" + kind);
    }
}

TEST(FileIcons, HostIconFileIsReadLateScalesAndSurvivesCloning)
{
    const QString path = pelo::profile::path("doc.large.svg");
    configureHost("fileTypes/board/icon", path);
    // The file does not exist yet, so the red pixel below proves that it is read at painting. The
    // picture is 16 by 16, and only scaling it up can colour pixel (60, 60).
    const QIcon icon = fileTypeIcon("board");
    writeFile(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
        <rect width="16" height="16" fill="red"/></svg>)");

    EXPECT_EQ(icon.name(), "doc");
    EXPECT_EQ(icon.pixmap(64, 64).toImage().pixelColor(60, 60), QColor(Qt::red));

    KFileTypeIconEngine engine(path);
    const QList<QSize> sizes{{16, 16}};
    EXPECT_EQ(engine.availableSizes(), sizes);
    EXPECT_EQ(QIcon(engine.clone()).availableSizes(), sizes);
    EXPECT_TRUE(
        KFileTypeIconEngine(path + ".png").pixmap({16, 16}, QIcon::Normal, QIcon::Off).isNull());
}
