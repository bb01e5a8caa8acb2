// One dance on the dances page: locked with its price until bought, then a button
// that switches the floor to it; it shows the best income bonus reached so far.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/dance/Dances.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Game {

class DanceArgs;
class DancerController;
struct DanceDataElement;

class DanceButtons : public engine::Component {
  public:
    /// Takes its button, the running level's dancer controller and its dance's entry (a
    /// missing entry is a NullReferenceError), starts the income figure at the dance's own
    /// bonus and listens to ChangeDance until the level ends.
    void Initialize();
    /// Locked: not pressable, price and lock shown, unknown icon, effects hidden. Writes the
    /// texts and stores the state under "DanceLock" + the dance's name (1 locked, 0 not).
    void SetLocked(bool val);
    /// Selected: highlight shown, icon tinted, scaled up; in real time.
    void SetActive(bool active);
    /// The next dance to buy: its icon is shown and it can be pressed.
    void SetNextUnlock();
    /// The press. Locked: buys the dance with currency 0 when the balance covers the price and
    /// plays it, else shakes. Unlocked: plays the dance unless the floor dances it already.
    void ChangeDance();
    /// ChangeDance: a dance with a higher income bonus raises the figure.
    void changeDance(const DanceArgs& args);
    void AssignHighestIncomePercente(float p);
    void fxShow(bool val);

    Dances DanceType() const { return danceType; }
    bool IsLocked() const { return isLocked; }
    float Price() const { return price; }
    float HighestIncomePercente() const { return highestIncomePercente; }
    /// Null before Initialize.
    const DanceDataElement* DanceData() const { return danceData; }

    /// "DanceLock" + the dance's name, e.g. "DanceLockDance3".
    static std::string LockKey(Dances dance);

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    DancerController& Dancers() const;
    const DanceDataElement& Entry() const;
    void WriteTexts();
    void WriteIncome();

    Dances danceType = Dances::Dance1;
    engine::Ref<engine::Text> txtDanceName;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtIncome;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::SceneObject> imgLock;
    engine::Ref<engine::SceneObject> imgSelected;
    engine::Ref<engine::SceneObject> fx1;
    engine::Ref<engine::SceneObject> fx2;
    DanceDataElement* danceData = nullptr;
    engine::Ref<engine::Button> btnDance;
    engine::Ref<DancerController> dancerController;
    float price = 0;
    bool isLocked = false;
    float highestIncomePercente = 0;
    glm::vec3 scaleSelected{0.62f};
    glm::vec3 scaleNoneSelected{0.56f};
    engine::Tween scaleTween;
    engine::Tween shakeTween;
};

}  // namespace Game
