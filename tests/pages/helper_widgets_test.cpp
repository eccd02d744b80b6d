#include "share/pages/widgets/collaborators_button.h"
#include "share/pages/widgets/loading_content_widget.h"
#include "support/fixture.h"

#include <ozmlite/widgets/lite_progress_ring_group.h>
#include <ozmlite/widgets/lite_style.h>

#include <QPixmap>

TEST(CollaboratorsButton, AvatarRowGrowsByOverlapUpToFiveDiscs)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    const std::pair<int, int> widthOfCount[] = {{0, 20}, {1, 20}, {2, 34}, {4, 62},
                                                {5, 76}, {6, 76}, {30, 76}};
    for (const auto &[count, width] : widthOfCount) {
        KNuvShareCollaboratorsButton button(nullptr);
        QList<QIcon> avatars;
        for (int i = 0; i < count; ++i)
            avatars.append(QIcon(picture));
        button.setAvatars(avatars);
        EXPECT_EQ(button.iconSize(), KLiteStyle::dpiScaledSize(width, 20)) << count;
        EXPECT_EQ(button.icon().isNull(), count == 0) << count;
    }
}

TEST(LoadingContent, RingShowsOnlyWhereItFits)
{
    QWidget window;
    auto *content = new KNuvShareLoadingContentWidget(&window);
    content->setText("Loading");
    const auto *ring = content->findChild<KLiteProgressRingGroup *>();
    ASSERT_TRUE(ring);
    const QSize needed = ring->minimumSizeHint();

    content->resize(needed.width() - 1, needed.height() + 50);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return content->isVisible(); }));
    EXPECT_TRUE(ring->isHidden());

    content->resize(needed + QSize(50, 50));
    EXPECT_TRUE(waitUntil([&] { return ring->isVisible(); }));
    EXPECT_EQ(ring->text(), "Loading");

    content->resize(needed.width() + 50, needed.height() - 1);
    EXPECT_TRUE(waitUntil([&] { return ring->isHidden(); }));
}
