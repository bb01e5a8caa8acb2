// Calls written in data: a button's click runs them in order before code's
// callbacks, and a call that names nothing offered fails the load in one line.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Actions.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/data/DataTestSupport.h"

namespace data_test {
namespace {

// Loads small JSON scenes in which a button's onClick lists calls by target object and action
// name, then clicks the button and compares what was recorded. Each Speaker action appends to this
// one list, and so does a callback added in code, which makes the order across objects and
// callbacks visible. The list outlives a single test, so the fixture empties it.
std::vector<std::string> calls;

class Speaker : public engine::Component {
  public:
    std::string word;
    void Describe(engine::Fields& fields) override { fields.Add("word", word); }
    void DescribeActions(engine::Actions& actions) override {
        // The action reads `word` when it is called, not when it is offered, so it uses the value
        // loaded from the data.
        actions.Add("Say", [this] { calls.push_back(word); });
        actions.Add("Shout", [this] { calls.push_back(word + "!"); });
    }
};

class ActionListTest : public DataTest {
  protected:
    ActionListTest() {
        // The types must be known before a scene is loaded, since the JSON refers to them by name.
        engine::RegisterUiTypes(types);
        types.RegisterComponent<Speaker>("Speaker");
        calls.clear();
    }

    // The text is pasted in as it is, so `onClick` must be a complete JSON array.
    static std::string Scene(const std::string& onClick) {
        return R"({"objects": [
          {"name": "A", "components": [{"type": "Speaker", "word": "a"}]},
          {"name": "B", "components": [{"type": "Speaker", "word": "b"}]},
          {"name": "Go", "components": [{"type": "RectTransform"},
                                        {"type": "Button", "onClick": )" +
               onClick + "}]}]}";
    }

    void Click(engine::Scene& scene) {
        scene.Find("Go")->GetComponent<engine::Button>()->OnPointerClick({});
    }
};

TEST_F(ActionListTest, AClickRunsTheListedCallsInOrderThenCodeCallbacks) {
    // B is listed before A although A comes first in the scene, so the result follows the list and
    // not the object order.
    engine::Scene& scene = LoadText("S", Scene(R"([
        {"target": {"$object": "B"}, "action": "Shout"},
        {"target": {"$object": "A"}, "action": "Say"}])"));
    scene.Find("Go")->GetComponent<engine::Button>()->onClick.Add([] { calls.push_back("code"); });
    Click(scene);
    EXPECT_EQ(calls, (std::vector<std::string>{"b!", "a", "code"}));
}

TEST_F(ActionListTest, ACallThatCannotBeMadeFailsTheLoadNamingTheField) {
    const struct {
        const char* onClick;
        const char* message;
    } cases[] = {
        {R"([{"target": {"$object": "A"}, "action": "Sing"}])", "offers no action \"Sing\""},
        {R"([{"action": "Say"}])", "an action call needs a target"},
        {R"([{"target": {"$object": "Nobody"}, "action": "Say"}])", "no object at \"Nobody\""},
    };
    // Each error must hold both the cause and the field name, so the bad entry can be found in the
    // data.
    for (const auto& c : cases) {
        const std::string error = LoadError("S", Scene(c.onClick));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("onClick"), std::string::npos) << error;
    }
}

TEST_F(ActionListTest, ACallWhoseTargetIsGoneThrowsAndStopsTheList) {
    engine::Scene& scene = LoadText("S", Scene(R"([
        {"target": {"$object": "A"}, "action": "Say"},
        {"target": {"$object": "B"}, "action": "Say"}])"));
    // DestroyNow removes A at once, so the first call has lost its target. B could still speak,
    // but the throw ends the list before its turn and nothing is recorded.
    engine.DestroyNow(*scene.Find("A"));
    EXPECT_THROW(Click(scene), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace data_test
