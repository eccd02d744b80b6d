// A second process of the profile. For each line of words on its input it calls the module and
// answers with one line.

#include "core/log.h"
#include "core/remote_config.h"
#include "core/stored_settings.h"
#include "usagereport/local_to_cloud_collector.h"
#include "usagereport/post_event.h"

#include <pelo/kcc.h>
#include <pelo/log_writer.h>
#include <pelo/profile.h>
#include <pelo/settings.h>

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Set by the command that ends this process inside Qt's write of a settings file.
bool isToEndInQtsWrite = false;

} // namespace

// Qt writes a settings file that replaces another without a name, then names it beside the other,
// FILE.XXXXXX, and renames it over the other. Asked to, this process ends at that rename, as one
// that is killed there does, which a kill from outside meets only by chance.
extern "C" __attribute__((visibility("default"))) int rename(const char *from, const char *to)
{
    const std::size_t length = std::strlen(to);
    if (isToEndInQtsWrite && std::strlen(from) == length + 7 && std::strncmp(from, to, length) == 0
        && from[length] == '.') {
        ::raise(SIGKILL);
    }
    return int(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace {

QString run(const QStringList &words)
{
    const QString &command = words[0];
    if (command == "configBool")
        return QVariant(KCloudModuleUtil::cloudConfigBool(words[1].toInt(), words[2], true))
            .toString();
    if (command == "setting")
        return QSettings(pelo::organizationName, words[1]).value(words[2]).toString();
    if (command == "storeSettings") {
        QSettings settings(pelo::organizationName, words[1]);
        bool stored = true;
        for (int number = 0; number < words[3].toInt(); ++number) {
            settings.setValue(words[2] + QString::number(number), number);
            stored = KCloudModuleUtil::storeSettings(settings) && stored;
        }
        return QVariant(stored).toString();
    }
    if (command == "storeSettingsEndingInQtsWrite") {
        QSettings settings(pelo::organizationName, words[1]);
        settings.setValue(words[2], "unfinished");
        isToEndInQtsWrite = true;
        return QVariant(KCloudModuleUtil::storeSettings(settings)).toString();
    }
    if (command == "store")
        return QVariant(pelo::kcc::flushWrite(words[1], words[2])).toString();
    if (command == "postAndEnd") {
        for (int number = 0; number < words[1].toInt(); ++number)
            ShareDataCollectEvents::postEvent("peer_event", {{"n", QString::number(number)}});
        std::exit(0);
    }
    if (command == "logAndEnd") {
        for (int number = 0; number < words[1].toInt(); ++number)
            KCloudModuleUtil::writeModuleLog("peer " + QString::number(number));
        std::exit(0);
    }

    KCooperateInfoCollectLocalToCloud *flows = KCooperateInfoCollectLocalToCloud::instance();
    if (command == "read")
        return flows->readString(words[1], words[2]);
    if (command == "step")
        flows->recordStep(words[1], words[2]);
    if (command == "report")
        flows->reportLocalToCloudFinish(words[1], true, true, {});
    return "done";
}

} // namespace

int main(int argc, char **argv)
{
    if (!pelo::profile::activate().isEmpty())
        return 1;
    const QCoreApplication application(argc, argv);
    for (std::string line; std::getline(std::cin, line);) {
        const QString answer = run(QString::fromStdString(line).split(' '));
        // Whoever reads the answer may then look in the journals for what the command did.
        pelo::profile::logWriter::flush();
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}
