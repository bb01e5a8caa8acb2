// Following a Ref that names nothing: a clear error naming the type, never a null
// dereference; reading one stays quiet.
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Checks a Ref in both of its empty states, target destroyed and never set, against both ways of
// following it, `->` and `*`. Get() and the bool test must report the emptiness quietly, while
// following must throw an error whose text holds the type and the reason.
struct Gadget : engine::Tracked {
    int value = 7;
};

TEST(RefTest, FollowingAnEmptyRefThrowsNamingTheTypeAndWhy) {
    struct Case {
        const char* what;
        std::function<void(const engine::Ref<Gadget>&)> follow;
    };
    const Case follows[] = {
        {"->", [](const engine::Ref<Gadget>& ref) { (void)ref->value; }},
        {"*", [](const engine::Ref<Gadget>& ref) { (void)(*ref).value; }},
    };
    auto gadget = std::make_unique<Gadget>();
    const engine::Ref<Gadget> stale = gadget.get();
    EXPECT_EQ(stale->value, 7);
    // The Ref was made from a raw pointer and owns nothing, so this reset destroys the Gadget and
    // leaves `stale` empty.
    gadget.reset();
    // The table copies `stale` after its target is gone, so a copied Ref must still know it was
    // once set.
    const struct {
        const char* ref;
        engine::Ref<Gadget> value;
        const char* reason;
    } refs[] = {
        {"stale", stale, "its target is destroyed"},
        {"never set", engine::Ref<Gadget>(), "it was never set"},
    };
    for (const auto& r : refs) {
        EXPECT_EQ(r.value.Get(), nullptr) << r.ref;
        EXPECT_FALSE(r.value) << r.ref;
        for (const Case& c : follows) {
            SCOPED_TRACE(std::string(r.ref) + " " + c.what);
            try {
                c.follow(r.value);
                // Non-fatal, so the remaining combinations still run.
                ADD_FAILURE() << "no error";
            } catch (const engine::NullReferenceError& error) {
                const std::string message = error.what();
                EXPECT_NE(message.find("Ref<(anonymous namespace)::Gadget>"), std::string::npos)
                    << message;
                EXPECT_NE(message.find(r.reason), std::string::npos) << message;
            }
        }
    }
}

}  // namespace
