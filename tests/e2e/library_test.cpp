/*
 * Loads the shared library into the test process and lists its dynamic symbols. The first test
 * compares threads, open descriptors, folder entries and the next free timer slot before and after
 * the load; the second reduces what nm prints to the classes and functions that own the symbols.
 */
#include "support/fixture.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QLibrary>
#include <QProcess>

namespace {

QString libraryPath()
{
    return programPath("../lib/libknuvcloudmodule.so");
}

QStringList entries(const QString &folder)
{
    // QDir::System keeps entries that QDir otherwise leaves out, such as descriptors that are
    // sockets or pipes.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

TEST(Library, LoadingStartsNothing)
{
    const auto state = [] {
        return entries("/proc/self/task") + entries("/proc/self/fd")
            + entries(pelo::profile::runtimePath({})) + entries(pelo::profile::directory());
    };
    // Timer ids are handed out lowest first.
    const auto nextTimerSlot = [] {
        // The timer ends with the object and frees its slot, so the next call gets the same one
        // unless a timer was started in between. The mask drops the upper bits, which Qt changes
        // each time it reuses an id.
        QObject object;
        return object.startTimer(1000) & 0xFFFFFF;
    };
    const QStringList before = state();
    const int timerBefore = nextTimerSlot();

    QLibrary library(libraryPath());
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::PreventUnloadHint);
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // Entries may go away during the load, but none may be new.
    EXPECT_THAT(state(), testing::IsSubsetOf(before));
    EXPECT_EQ(nextTimerSlot(), timerBefore);
}

TEST(Library, ExportsOnlyItsInterface)
{
    QProcess nm;
    nm.start("nm", {"--dynamic", "--defined-only", "--demangle", "--just-symbols", libraryPath()});
    ASSERT_TRUE(nm.waitForFinished());

    QSet<QString> owners;
    const QStringList symbols = QString(nm.readAll()).split('\n', Qt::SkipEmptyParts);
    // Takes the text before the first "::" and of that the last word, so "vtable for
    // IKObjectEventFilter" gives "IKObjectEventFilter".
    for (const QString &symbol : qAsConst(symbols))
        owners.insert(symbol.section("::", 0, 0).section(' ', -1));
    // The creator and the handler base need the window logic, which no host has.
    EXPECT_THAT(owners.values(),
                testing::UnorderedElementsAre(
                    "CreateNuvCloudWidgetsProxy", "KNuvCloudWidgetsProxy",
                    "KNuvCloudWidgetsProxyBase", "KNuvCloudWidgetsGlobalDef", "KWidgetEventFilter",
                    "KWidgetEventFilter_CloseByEsc", "KWidgetEventFilter_MoveByMouse",
                    "IKObjectEventCoreObj", "IKObjectEventFilter"));
    // Of a class that a host may subclass, only what the header offers it.
    for (const QString &symbol : symbols.filter("KWidgetEventFilter_MoveByMouse::")) {
        for (const char *helper : {"handleMouse", "adjustWidgetPost", "setPressed"})
            EXPECT_FALSE(symbol.contains(helper)) << symbol.toStdString();
    }
}

} // namespace
