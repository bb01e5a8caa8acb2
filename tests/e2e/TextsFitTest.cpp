// Every text a player can see in the menus, on the dances page and on the panels fits its
// rectangle whole, at the highest prices and amounts the game shows: the balance at
// 99,999,999.9, the last area's price, every line near its top level, every dance but the
// first locked, and the most the club can earn while away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextFit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UserInterface.h"
#include "game/menu/AwayPanel.h"
#include "game/menu/DanceButtons.h"
#include "tests/game/GameFixture.h"

namespace {

class TextsFit : public GameFixture<> {
  protected:
    void SetUp() override {
        Store().SetFloat("Currency0", 99999999.9f);
        Store().SetInt("Arealvl", 3);
        // One step below the top of each line: the highest price its button shows.
        Store().SetInt("BuyDancerlvl", 999);
        Store().SetFloat("BuyDancerPrice", 10 + 6 * 999);
        Store().SetInt("Mergelvl", 999);
        Store().SetFloat("MergePrice", 25 + 20 * 999);
        Store().SetInt("Incomelvl", 149);
        Store().SetFloat("IncomePrice", 50 + 80 * 149);
        Boot(90);
        Tap({360, 900});
        Seconds(1);
    }

    void Tap(glm::vec2 point) {
        engine.Ui().Pointer().Press(point);
        engine.Ui().Pointer().Release(point);
        Steps(1);
    }
    void Click(const std::string& name) {
        const auto centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre) << name;
        Tap(*centre);
        Seconds(0.5);
    }

    std::string PriceOf(const std::string& button) {
        engine::SceneObject* object = engine.FindObjectNamed(button);
        for (std::size_t i = 0; object && i < object->ChildCount(); ++i) {
            if (object->GetChild(i).GetName() == "Price") {
                return object->GetChild(i).GetComponent<engine::Text>()->GetText();
            }
        }
        return {};
    }

    /// Every text drawn under `object`: active, and not under a group faded out.
    void Visible(engine::SceneObject& object, std::vector<const engine::Text*>& found) {
        if (!object.IsActiveSelf()) {
            return;
        }
        if (const auto* group = object.GetComponent<engine::CanvasGroup>();
            group && group->Alpha() <= 0.0f) {
            return;
        }
        if (const auto* text = object.GetComponent<engine::Text>();
            text && text->Color().a > 0.0f && !text->GetText().empty()) {
            found.push_back(text);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Visible(object.GetChild(i), found);
        }
    }

    /// Each dance card's title stays inside the card's border and, on the selected card,
    /// inside the frame drawn around it: the frame's lines run 4% in from its edges and are
    /// 5% of its shorter side wide ("dance-selected"). In the card's own units, which its
    /// selected scale leaves alike for the title and the frame.
    void CheckTitlesInsideTheirFrames(const char* state) {
        std::string cut;
        int selected = 0;
        for (const Game::DanceButtons* card : engine.FindAll<Game::DanceButtons>(false)) {
            const engine::SceneObject& object = card->GetObject();
            engine::SceneObject* title = nullptr;
            engine::SceneObject* frame = nullptr;
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                engine::SceneObject& child = object.GetChild(i);
                title = child.GetName() == "Name" ? &child : title;
                frame = child.GetName() == "Selected" ? &child : frame;
            }
            ASSERT_TRUE(title && frame) << object.GetName();
            const auto* text = title->GetComponent<engine::Text>();
            const auto laidOut =
                engine::LayOutText(engine.Locals().Get<engine::TextCache>(), *text, cut);
            ASSERT_TRUE(laidOut) << object.GetName();
            const engine::Rect box = title->GetComponent<engine::RectTransform>()->RectInParent();
            const float unitsPerPixel = box.size.y / laidOut->box.size.y;
            const float glyphTop = box.Center().y + 0.5f * laidOut->fitted.height * unitsPerPixel;
            const engine::Rect cardRect = object.GetComponent<engine::RectTransform>()->LocalRect();
            EXPECT_LE(glyphTop, cardRect.Max().y - 4.0f)
                << state << ": " << object.GetName() << "'s title over the card's border";
            if (frame->IsActiveSelf()) {
                ++selected;
                const engine::Rect around =
                    frame->GetComponent<engine::RectTransform>()->RectInParent();
                const float shorter = std::min(around.size.x, around.size.y);
                const float inner = around.Max().y - 0.04f * around.size.y - 0.025f * shorter;
                EXPECT_LE(glyphTop, inner - 2.0f)
                    << state << ": the selected " << object.GetName() << "'s title runs over "
                    << "its frame (" << glyphTop << " against " << inner << ")";
            }
        }
        EXPECT_EQ(selected, 1) << state;
    }

    /// Checks every visible text of the menus; returns how many it checked.
    std::size_t CheckMenus(const char* state) {
        std::vector<const engine::Text*> texts;
        Visible(*engine.FindObjectNamed("Menus"), texts);
        std::string cut;
        for (const engine::Text* text : texts) {
            const std::string name =
                text->GetObject().GetParent()
                    ? text->GetObject().GetParent()->GetName() + "/" + text->GetObject().GetName()
                    : text->GetObject().GetName();
            const auto laidOut =
                engine::LayOutText(engine.Locals().Get<engine::TextCache>(), *text, cut);
            if (!laidOut) {
                ADD_FAILURE() << state << ": " << name << " has no rectangle";
                continue;
            }
            EXPECT_EQ(laidOut->fitted.text, text->GetText())
                << state << ": " << name << " is cut to fit " << laidOut->box.size.x << " x "
                << laidOut->box.size.y;
            EXPECT_LE(static_cast<float>(laidOut->fitted.width), laidOut->box.size.x)
                << state << ": " << name << " \"" << text->GetText() << "\"";
            EXPECT_LE(static_cast<float>(laidOut->fitted.height), laidOut->box.size.y)
                << state << ": " << name << " \"" << text->GetText() << "\"";
            if (laidOut->fitted.pixelSize < laidOut->pixelSize) {
                std::printf("%s: %s \"%s\" shrunk from %d to %d pixels\n", state, name.c_str(),
                            text->GetText().c_str(), laidOut->pixelSize, laidOut->fitted.pixelSize);
            }
        }
        return texts.size();
    }
};

TEST_F(TextsFit, EveryVisibleTextFitsWholeAtTheHighestAmounts) {
    ASSERT_GE(CheckMenus("upgrades"), 13u) << "the header, four buttons of three texts, money";
    EXPECT_EQ(PriceOf("AreaButton"), "$1200000") << "the last area's price";
    EXPECT_EQ(PriceOf("MergeButton"), "$20005");

    Click("DancesTab");
    EXPECT_GE(CheckMenus("dances"), 30u) << "ten dance buttons of three texts";
    CheckTitlesInsideTheirFrames("dances");
    // Another dance selected: its card grows and its frame shows; the first one's goes.
    Click("DanceButton2");
    Click("DanceButton2");
    CheckMenus("dances, the second selected");
    CheckTitlesInsideTheirFrames("dances, the second selected");

    Click("UpgradesTab");
    Click("SettingsButton");
    EXPECT_GE(CheckMenus("settings"), 5u);
    Click("CloseSettingsButton");

    // Twenty top-level dancers on the last dance with the income line at its top, two hours.
    engine.FindAll<Game::AwayPanel>(true).front()->Show(7200 * 0.5f * 20 * 420 * 6);
    Seconds(0.5);
    EXPECT_GE(CheckMenus("away"), 3u);
}

}  // namespace
