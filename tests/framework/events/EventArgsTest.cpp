// Reading event records: the kind check and the reusable vector record.
#include "framework/events/EventArgs.h"

#include <gtest/gtest.h>

namespace VX::Managers::Events {
namespace {

TEST(EventArgsTest, ArgsAsReturnsTheRecordOfTheExpectedKind) {
    CurrencyArgs currency(3, 2.5F, true, 7.5F);
    EventArgs* args = &currency;
    CurrencyArgs& read = ArgsAs<CurrencyArgs>(args);
    EXPECT_EQ(&read, &currency);
    // A base kind matches too: listeners may read only what they need.
    EXPECT_EQ(&ArgsAs<EventArgs>(args), args);
}

TEST(EventArgsTest, ArgsAsThrowsForAMissingRecordOrAnotherKind) {
    IntArgs number(4);
    FloatArgs fraction(0.5F);
    for (EventArgs* args : {static_cast<EventArgs*>(nullptr), static_cast<EventArgs*>(&number),
                            static_cast<EventArgs*>(&fraction)}) {
        EXPECT_THROW(ArgsAs<BoolArgs>(args), NullReferenceError);
    }
    EXPECT_THROW(ArgsAs<IntArgs>(&fraction), NullReferenceError);
}

TEST(EventArgsTest, Vector3ArgsConvertsAndResets) {
    Vector3Args fromVector(glm::vec3(1.0F, 2.0F, 3.0F));
    EXPECT_EQ(fromVector.ToVector(), glm::vec3(1.0F, 2.0F, 3.0F));

    Vector3Args args(4.0F, 5.0F, 6.0F);
    args.FromVector(glm::vec3(-1.0F, 0.5F, 9.0F));
    EXPECT_EQ(args.ToVector(), glm::vec3(-1.0F, 0.5F, 9.0F));
    // The vector follows later changes to the fields, not the last conversion.
    args.y = 7.0F;
    EXPECT_EQ(args.ToVector(), glm::vec3(-1.0F, 7.0F, 9.0F));

    args.Reset();
    EXPECT_EQ(glm::vec3(args.x, args.y, args.z), glm::vec3(0.0F));
    EXPECT_EQ(args.ToVector(), glm::vec3(0.0F));
    EXPECT_EQ(Vector3Args().ToVector(), glm::vec3(0.0F));
}

}  // namespace
}  // namespace VX::Managers::Events
