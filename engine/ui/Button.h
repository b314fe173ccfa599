#pragma once

#include "engine/core/Sprite.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/shared/CallbackList.h"

namespace engine {

class Image;
class World;

// A tappable area: its node's RectTransform on the screen. A finger that goes down inside
// presses it; the same finger lifting inside clicks it. A finger that lifts outside, is
// cancelled or vanishes from the frame's touches only releases it.
//
// Every button tests the touches on its own: buttons that overlap are all pressed and clicked
// by one tap, so an interface that stacks buttons must disable the ones underneath.
// `interactable` is read when the finger goes down and again when it lifts; while it is false
// the button neither presses nor clicks, though a press already held still reports its release.
class Button : public Behaviour {
public:
    enum class Transition {
        None,        // the picture never changes
        SpriteSwap,  // the image shows spriteState.pressedSprite while held down
    };
    struct SpriteState {
        Sprite pressedSprite;
    };

    bool interactable = true;
    Transition transition = Transition::None;
    SpriteState spriteState;
    // The picture the sprite swap acts on; the Image on the same node when not set.
    Ref<Image> targetGraphic;

    CallbackList<> onClick;
    CallbackList<> onPointerDown;
    CallbackList<> onPointerUp;

    bool isPressed() const { return _pressedFinger != kNoFinger; }

    // Whether `position` (screen pixels) lands on a button of `world` that is shown and
    // interactable: such a touch is the button's, not the scene's.
    static bool AnyAt(const World& world, Vec2 position);

protected:
    void OnUpdate() override;
    void OnEnable() override;
    // A hidden button forgets its press quietly: nothing is left to release on screen.
    void OnDisable() override;

private:
    static constexpr int kNoFinger = -1;

    bool Hits(Vec2 position) const;
    void Press(int fingerId);
    void Release(bool click);
    void ShowPressedSprite();
    void RestoreSprite();

    int _pressedFinger = kNoFinger;
    bool _swappedSprite = false;
    Sprite _restSprite;
};

}  // namespace engine
