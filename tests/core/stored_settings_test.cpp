#include "core/stored_settings.h"
#include "settings_peer/peer.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/journals.h"

#include <pelo/settings.h>

#include <QDate>
#include <QDir>

using namespace KCloudModuleUtil;

namespace {

QStringList filesBesideSettings()
{
    return QDir(QFileInfo(pelo::KNUVCloudSettings().fileName()).path()).entryList(QDir::Files);
}

} // namespace

// The disk has room for the log's lines, and for no settings file as large as those written here.
TEST(StoredSettings, ChangeThatCannotBeStoredKeepsTheOldFile)
{
    const QString longText(3000, 'x');
    {
        pelo::KNUVCloudSettings settings;
        settings.setValue("usercenter/100/share/checkedShare", "true");
        settings.setValue("usercenter/note", longText);
        ASSERT_TRUE(storeSettings(settings));
    }
    constexpr qint64 room = 2000;
    ASSERT_LT(QFileInfo(pelo::profile::path("log.jsonl")).size(), room / 2);

    pelo::KNUVCloudSettings cloud;
    pelo::KPluginsSettings plugins;
    ASSERT_FALSE(QFileInfo::exists(plugins.fileName()));
    // Qt sees for itself that a write larger than its buffer failed.
    QSettings large(pelo::organizationName, "Large");
    large.setValue("usercenter/note", QString(20000, 'x'));
    ASSERT_TRUE(storeSettings(large));
    const struct
    {
        const char *name;
        QSettings &settings;
    } cases[] = {
        {"replacing a file", cloud},
        {"replacing a file larger than Qt's buffer", large},
        {"the first write", plugins},
    };
    for (const auto &[name, settings] : cases) {
        SCOPED_TRACE(name);
        const QByteArray old = readFile(settings.fileName());
        const bool existed = QFileInfo::exists(settings.fileName());
        {
            const FullDisk disk({}, FullDisk::AlsoThisProcess, room);
            settings.setValue("usercenter/100/share/checkedShare", "false");
            settings.setValue("knuvcloudmodule/note", longText);
            EXPECT_FALSE(storeSettings(settings));
        }
        EXPECT_EQ(readFile(settings.fileName()), old);
        EXPECT_EQ(QFileInfo::exists(settings.fileName()), existed);
        EXPECT_THAT(loggedLines().join('\n').toStdString(),
                    testing::HasSubstr(QString("the settings file %1 could not be stored")
                                           .arg(settings.fileName())
                                           .toStdString()));
    }
    EXPECT_EQ(filesBesideSettings(), QStringList({"Large.conf", "NUVCloud.conf"}));
    EXPECT_EQ(SettingsPeer().ask("setting NUVCloud usercenter/100/share/checkedShare"), "true");
}

TEST(StoredSettings, ChangeIsReadBackByAnotherProcessAndTheGroupStays)
{
    pelo::KPluginsSettings settings;
    settings.beginGroup("knuvcloudmodule/cooperateinfo");
    const QString group = settings.group();
    const QVariantMap values = {
        {"flag", true},
        {"count", 5},
        {"date", QDate(2026, 12, 29)},
        {"one", QStringList({"a"})},
        {"two", QStringList({"a", "b"})},
        {"none", QStringList()},
        {"bytes", QByteArray("\x01\x02", 2)},
        {"text", "with, comma = and ; semicolon"},
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), *it);
    EXPECT_TRUE(storeSettings(settings));
    EXPECT_EQ(settings.group(), group);

    settings.setValue("count", 6);
    EXPECT_TRUE(storeSettings(settings));
    SettingsPeer other;
    EXPECT_EQ(other.ask("setting Radare " + group + "/count"), "6");
    EXPECT_EQ(other.ask("setting Radare " + group + "/date"), "2026-12-29");
    EXPECT_EQ(other.ask("setting Radare " + group + "/text"), "with, comma = and ; semicolon");
    EXPECT_EQ(filesBesideSettings(), QStringList({"NUVCloud.conf", "Radare.conf"}));
    EXPECT_TRUE(loggedLines().filter("settings file").isEmpty());
}

// Each process reads back a file that another may have written meanwhile.
TEST(StoredSettings, ProcessesStoringAtOnceLoseNothing)
{
    constexpr int count = 40;
    SettingsPeer other;
    other.send(QString("storeSettings NUVCloud other/ %1").arg(count));
    pelo::KNUVCloudSettings settings;
    bool stored = true;
    for (int number = 0; number < count; ++number) {
        settings.setValue("this/" + QString::number(number), number);
        stored = storeSettings(settings) && stored;
    }
    EXPECT_TRUE(stored);
    EXPECT_EQ(other.answer(), "true");

    const QSettings file(settings.fileName(), settings.format());
    for (int number = 0; number < count; ++number) {
        EXPECT_EQ(file.value("this/" + QString::number(number)), QString::number(number));
        EXPECT_EQ(file.value("other/" + QString::number(number)), QString::number(number));
    }
    EXPECT_TRUE(loggedLines().filter("could not be stored").isEmpty());
}
