#include "core/object_pointer.h"
#include "support/fixture.h"

namespace {

struct Observed : QObject, IKObjectEventCoreObj
{
};

struct Listener : IKObjectEventFilter
{
    void OnEventCoreObjDestroyed() override { ++notices; }
    int notices = 0;
};

} // namespace

TEST(ObjectPointer, EveryCopyFollowsOnlyItsCurrentObject)
{
    auto first = std::make_unique<Observed>();
    auto second = std::make_unique<Observed>();
    std::vector<KObjectPointer<Observed>> pointers(3, first.get());
    pointers.push_back(pointers[0]);
    pointers[1] = second.get();
    pointers[2] = pointers[2];
    pointers.pop_back();
    ASSERT_EQ(pointers[2].data(), first.get());

    first.reset();
    EXPECT_TRUE(pointers[0].isNull());
    EXPECT_TRUE(pointers[2].isNull());
    EXPECT_EQ(pointers[1].data(), second.get());

    second.reset();
    EXPECT_TRUE(pointers[1].isNull());
}

TEST(ObjectPointer, RegisteringTwiceCountsOnce)
{
    Listener kept;
    Listener removed;
    {
        Observed object;
        for (Listener *listener : {&kept, &kept, &removed, &removed})
            object.RegisterEventFilter(listener);
        object.UnRegisterEventFilter(&removed);
    }
    EXPECT_EQ(kept.notices, 1);
    EXPECT_EQ(removed.notices, 0);
}
