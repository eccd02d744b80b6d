// Another program on the desktop, which prints the URLs that it gets, one a line, and exits.
//   desktop_peer paste   reads the clipboard
//   desktop_peer drop    prints its window's centre as "X Y", "entered" for a drag, then its drop
//   desktop_peer swap A B SECONDS   exchanges the names A and B of one folder as fast as it can,
//                        for that long, then prints how many times it did (after "ready" once the
//                        folder is held); as another account,
//                        the attack on a path that is checked by its name and then used by it

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTextStream>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <stdio.h>
#include <string_view>

namespace {

void print(const QMimeData &content)
{
    for (const QUrl &url : content.urls())
        QTextStream(stdout) << url.toString() << Qt::endl;
}

class DropTarget : public QWidget
{
public:
    DropTarget()
        : QWidget(nullptr, Qt::BypassWindowManagerHint)
    {
        setAcceptDrops(true);
        setGeometry(700, 100, 200, 200);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!std::exchange(m_isAnnounced, true))
            QTextStream(stdout) << geometry().center().x() << ' ' << geometry().center().y()
                                << '\n';
    }

    void dragEnterEvent(QDragEnterEvent *event) override
    {
        event->acceptProposedAction();
        QTextStream(stdout) << "entered\n";
    }

    void dropEvent(QDropEvent *event) override
    {
        print(*event->mimeData());
        event->acceptProposedAction();
        QApplication::quit();
    }

private:
    bool m_isAnnounced = false;
};

// Both names lie in one folder, which is held open: a folder above it that is closed meanwhile
// does not stop the swaps.
int swapNames(const QString &first, const QString &second, double seconds)
{
    const QString folderPath = QFileInfo(first).path();
    const int folder = ::open(QFile::encodeName(folderPath).constData(), O_PATH | O_DIRECTORY);
    if (folder < 0 || QFileInfo(second).path() != folderPath)
        return 1;
    const QByteArray firstName = QFile::encodeName(QFileInfo(first).fileName());
    const QByteArray secondName = QFile::encodeName(QFileInfo(second).fileName());
    std::printf("ready\n");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(seconds));
    long swaps = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::renameat2(folder, firstName.constData(), folder, secondName.constData(),
                        RENAME_EXCHANGE)
            == 0)
            ++swaps;
    }
    std::printf("%ld\n", swaps);
    return swaps > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::string_view(argv[1]) == "swap")
        return swapNames(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         std::atof(argv[4]));
    const QApplication application(argc, argv);
    if (QApplication::arguments().value(1) == "paste") {
        print(*QApplication::clipboard()->mimeData());
        return 0;
    }
    DropTarget target;
    target.show();
    return QApplication::exec();
}
