// The components of a type below a component, without the first one found.
#include "framework/utility/ComponentExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using VX::Extensions::ComponentExtension;

// Builds small object trees without an engine and lists the parts found from a starting component.
// The search covers the starting object and everything below it, then drops the first match,
// whichever object that belongs to. Parts carry names so that the order of the results can be
// compared.
struct Part : engine::Component {
    explicit Part(std::string name) : name(std::move(name)) {}
    std::string name;
};
struct Other : engine::Component {};

class ComponentExtensionTest : public ::testing::Test {
  protected:
    static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<engine::SceneObject>(name));
    }
    std::vector<std::string> Names(const engine::Component& from) {
        std::vector<std::string> names;
        for (const Part* part :
             ComponentExtension::GetComponentsInChildrensWithoutParent<Part>(from)) {
            names.push_back(part->name);
        }
        return names;
    }

    engine::SceneObject root{"Root"};
};

// The starting object's own part is found first and dropped. Inactive objects and disabled
// components are skipped, and a deeper part such as e still counts.
TEST_F(ComponentExtensionTest, LeavesOutTheObjectsOwnAndWhatIsNotActive) {
    Part& own = root.AddComponent<Part>("own");
    engine::SceneObject& a = Child(root, "A");
    a.AddComponent<Part>("a1");
    a.AddComponent<Part>("a2");
    Child(root, "Off").AddComponent<Part>("off");
    // Child 1 is Off, the second one added.
    root.GetChild(1).SetActive(false);
    Child(root, "Disabled").AddComponent<Part>("disabled").SetEnabled(false);
    engine::SceneObject& d = Child(root, "D");
    d.AddComponent<Other>();
    Child(d, "E").AddComponent<Part>("e");

    EXPECT_THAT(Names(own), ElementsAre("a1", "a2", "e"));
    EXPECT_THAT(Names(*d.GetComponent<Other>()), IsEmpty()) << "only E's is there: it goes";
}

// Nothing on the root matches, so the first match is a, and it is dropped in the same way.
TEST_F(ComponentExtensionTest, WithoutAnOwnOneTheFirstDescendantsGoes) {
    Other& from = root.AddComponent<Other>();
    Child(root, "A").AddComponent<Part>("a");
    Child(root, "B").AddComponent<Part>("b");
    EXPECT_THAT(Names(from), ElementsAre("b"));
}

// One match gives an empty list, but no match at all throws, so callers must be ready for both.
TEST_F(ComponentExtensionTest, NoneFoundIsAnError) {
    Other& from = root.AddComponent<Other>();
    Child(root, "Off").AddComponent<Part>("off");
    root.GetChild(0).SetActive(false);
    EXPECT_THROW(Names(from), std::invalid_argument);
}

}  // namespace
