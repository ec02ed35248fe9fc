// A table of things to do when a skeleton's animation starts, completes or reaches an event: play or stop particles,
// show or hide nodes, call handlers.
#pragma once

#include <vector>

#include "engine/animation/Skeleton.h"

class Particles;

ENUM(SpineParticleAction, Play, StopEmitting, Continue);
ENUM(SpineParticleMode, AnimationStart, AnimationComplete, SpineEvent);
ENUM(SpineDeviceMode, All, High, Low);

struct SpineObjectState {
    Ref<Node> targetObject;
    bool show = true;
    RECORD(SpineObjectState);
};

struct SpineParticleItem {
    std::vector<Ref<Node>> particles; // effects, or nodes whose children are effects
    SpineParticleAction particleAction = SpineParticleAction::Play;
    std::vector<SpineObjectState> objects;
    SpineParticleMode mode = SpineParticleMode::AnimationStart;
    SpineDeviceMode device = SpineDeviceMode::All;
    std::string eventName;
    std::string animationName; // empty for any
    int trackIndex = 0;
    std::vector<std::string> onTrigger; // handlers on this node or above it
    RECORD(SpineParticleItem);
};

class SpineParticleTrigger final : public Component {
public:
    Ref<Skeleton> _spine;
    std::vector<SpineParticleItem> _items;

    void AddListener();
    void RemoveListener();
    void SetTrigger(int index, SpineParticleMode mode, std::string eventName);

private:
    void OnEnable() override { AddListener(); }
    void OnDisable() override { RemoveListener(); }

    void OnAnimationStart(TrackEntry& entry) { Trigger(entry, SpineParticleMode::AnimationStart, {}); }
    void OnAnimationComplete(TrackEntry& entry) { Trigger(entry, SpineParticleMode::AnimationComplete, {}); }
    void OnAnimationEvent(TrackEntry& entry, const std::string& name) {
        Trigger(entry, SpineParticleMode::SpineEvent, name);
    }
    void Trigger(const TrackEntry& entry, SpineParticleMode mode, std::string_view eventName);
    void ApplyParticles(const SpineParticleItem& item);
    bool IsPlaying(Ref<Particles> effect) const;

    Ref<Skeleton> _animState; // the one it listens to
    std::vector<Ref<Particles>> _stoppedParticles;
    COMPONENT(SpineParticleTrigger, Component);
};
