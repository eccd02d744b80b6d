// Another program on the desktop, which prints the URLs that it gets, one a line, and exits.
//   desktop_peer paste   reads the clipboard
//   desktop_peer drop    prints its window's centre as "X Y", "entered" for a drag, then its drop

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTextStream>
#include <QWidget>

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

} // namespace

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    if (QApplication::arguments().value(1) == "paste") {
        print(*QApplication::clipboard()->mimeData());
        return 0;
    }
    DropTarget target;
    target.show();
    return QApplication::exec();
}
