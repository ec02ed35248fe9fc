// Plays a node's clips as states: one at a time on each layer, chosen by name, by id or by a trigger.
#pragma once

#include "engine/animation/ClipId.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Component.h"

// A state that does not loop holds its last frame, unless its clip names a `next` one. Disabled, the animator holds
// still; when its node is hidden it forgets its states, and starts again from the template's `play` state.
// A clip's events call the nearest HANDLER of that name, on the node or above it.
class Animator : public Component {
public:
    Animator();

    // An unknown state is a fault.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // By ClipId. Ids are shared by many kinds of view, so one that this animator lacks is ignored.
    void Play(int stateId, int layer = 0, float normalizedTime = 0);
    void CrossFade(std::string_view state, float seconds, int layer = 0);
    bool HasState(std::string_view state) const { return clips.Find(state) != nullptr; }
    bool HasState(int stateId) const { return clips.Find(stateId) != nullptr; }

    // On the next step, plays the state that has this name or this `trigger`. Unknown ones are treated as in Play.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(ClipId(name)); }
    void ResetTrigger(int id);
    // Plays that state while on, and the starting state while off.
    void SetBool(std::string_view name, bool on);

    // Empty when nothing plays.
    std::string CurrentState(int layer = 0) const;
    // 1 at the end of the state's first turn.
    float NormalizedTime(int layer = 0) const;
    float Duration(std::string_view state) const { return player.Require(clips, state)->length; }
    const ClipSet& Clips() const { return clips; }

    float Speed() const { return player.speed; }
    void SetSpeed(float factor) { player.speed = factor; }
    // Moves on and shows the result at once: Advance(0) after Play shows the state in this very call.
    void Advance(float seconds) { player.Advance(seconds); }
    // Back to the setup pose and the starting state.
    void Rebind();

    // These change this animator's clips only.
    void AddEvent(std::string_view state, std::string handler, float seconds);
    void ClearEvents();

    Event<const std::string&> stateCompleted;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Enter(ClipSet::Entry state, int layer, float normalizedTime);
    ClipSet::Entry TriggeredState(int id) const;
    void TakeTriggers();
    void OnStateCompleted(TrackEntry& entry);
    void CallHandlers(TrackEntry& entry, const std::string& name);

    ClipSet clips;
    std::string play;
    bool unscaled = false;
    ClipPlayer player{*this};
    std::vector<int> triggers;
    COMPONENT(Animator, Component);
};
