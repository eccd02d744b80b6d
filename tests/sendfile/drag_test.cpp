/*
 * Checks dragging the file row into another program, and the tip that goes with the pointer. Real
 * pointer events come from xdotool, while a desktop_peer process plays the receiving program and
 * prints lines that the test waits for. The second test gives names to a tip directly and opens no
 * send-file window.
 */
#include "sendfile/send_file_fixture.h"
#include "support/journals.h"
#include "utilitywindows/sendfile/drag_file_button.h"
#include "utilitywindows/sendfile/file_item_drag_tips_widget.h"

#include <QApplication>
#include <QLabel>

namespace {

using FileDragOnDesktop = SendFileTest;

void xdotool(const QString &command)
{
    EXPECT_EQ(QProcess::execute("xdotool", command.split(' ')), 0);
}

void movePointer(const QPoint &position)
{
    xdotool(QString("mousemove %1 %2").arg(position.x()).arg(position.y()));
}

KFileItemDragTipsWidget *visibleTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *tip = qobject_cast<KFileItemDragTipsWidget *>(widget); tip && tip->isVisible())
            return tip;
    }
    return nullptr;
}

} // namespace

TEST_F(FileDragOnDesktop, DropInAnotherProgramDeliversTheFileWhileATipFollowsThePointer)
{
    const QString path = writeFile("<b>a.docx");
    openLocal(path);
    window->move(50, 50);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, 30000));
    QProcess peer;
    peer.start(programPath("desktop_peer"), {"drop"});
    ASSERT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
    const QByteArrayList centre = peer.readLine().trimmed().split(' ');
    const QPoint target(centre.value(0).toInt(), centre.value(1).toInt());

    // The drag has an event loop of its own, in which the user goes on.
    auto *row = window->findChild<KDragFileButton *>();
    // A queued connection runs these steps from that event loop; a direct one would run them
    // inside the emit.
    QObject::connect(
        row, &KDragFileButton::sig_readyToDragFile, row,
        [&] {
            // Two stops show that the tip follows: its corner must reach the point 20 pixels up
            // and left of the target, and then the target itself.
            for (const QPoint &position : {target - QPoint(20, 20), target}) {
                movePointer(position);
                EXPECT_TRUE(
                    waitUntil([&] { return visibleTip() && visibleTip()->pos() == position; }));
            }
            const QLabel *label = visibleTip()->findChild<QLabel *>();
            // A label left to detect the format could take the start of this name for markup and
            // hide it.
            EXPECT_EQ(label->text(), "<b>a.docx");
            EXPECT_EQ(label->textFormat(), Qt::PlainText);

            // With the tip now under the pointer.
            EXPECT_TRUE(waitUntil([&] { return peer.canReadLine(); }));
            movePointer(target + QPoint(5, 5));
            xdotool("mouseup 1");
        },
        Qt::QueuedConnection);

    const QPoint grip = row->mapToGlobal(row->rect().center());
    movePointer(grip);
    xdotool("mousedown 1");
    // 30 pixels exceed Qt's default drag distance of 10, so the press becomes a drag.
    movePointer(grip + QPoint(30, 0));

    ASSERT_TRUE(waitUntil([&] { return peer.state() == QProcess::NotRunning; }));
    EXPECT_EQ(QString(peer.readAll()), "entered\n" + QUrl::fromLocalFile(path).toString() + '\n');
    EXPECT_TRUE(waitUntil([&] { return !visibleTip() && !row->isDown(); }));
    EXPECT_EQ(lastUsageEvent("share_file_cooperater")["operation"].toString(), "file_drag");
}

TEST(FileDragTip, LongNameEndsInWholeCharacters)
{
    const QString flag = QString::fromUtf8("\U0001F1E9\U0001F1EA");
    const QString accented = QString::fromUtf8("e\u0301");
    // Both ends are four characters to a reader but five and seven UTF-16 units, as the accent
    // adds one unit and the flag takes four. A cut at a fixed number of units could split either.
    // The kept end leaves out .docx.
    const std::pair<QString, QString> cases[] = {
        // The name, and the end that the tip keeps.
        {QString(60, 'a') + accented + "bcd.docx", accented + "bcd"},
        {QString(60, 'a') + flag + "xyz.docx", flag + "xyz"},
    };
    KFileItemDragTipsWidget tip;
    for (const auto &[name, end] : cases) {
        tip.setItem({QIcon(), name});
        const QString shown = tip.findChild<QLabel *>()->text();
        EXPECT_TRUE(shown.endsWith(QString(QChar(0x2026)) + end)) << shown.toStdString();
    }
}
