// The animated frames round an avatar. Each frame plays its intro ("active") whenever it is shown and then loops
// "idle"; the richer ones start effects on the events of those clips. Two of them can be stopped and started again
// by the content tips that hold them.
#pragma once

#include "engine/animation/Skeleton.h"
#include "engine/particles/Particles.h"
#include "engine/scene/Delay.h"
#include "game/rewards/tips/ContentTipBorder.h"

#include <map>

class BorderShow : public Component {
public:
    Ref<Skeleton> _skeleton;
    float _delay = 0; // seconds between the rest pose and the intro

    void PlayActive();
    void PlayIdle(TrackEntry* entry);

protected:
    // Plays the intro now, and the loop after it.
    void PlayActiveNow();
    void OnCreate() override;
    void OnEnable() override;
    bool Has(std::string_view clip) const { return _skeleton && _skeleton->HasClip(clip); }
    // Puts the frame back to its rest pose.
    void ShowRestPose();
    void OnActiveDone(TrackEntry& entry) { PlayIdle(&entry); }

    COMPONENT(BorderShow, Component);
};

// A plain frame.
class LimeBorder final : public BorderShow {
    COMPONENT(LimeBorder, BorderShow);
};

// The frames that listen to their clips' events.
class EventBorder : public BorderShow {
protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual void OnClipEvent(TrackEntry& entry, const std::string& event) = 0;

private:
    Ref<Skeleton> listened;

    COMPONENT(EventBorder, BorderShow);
};

struct BorderPlayFxEntry {
    std::string AnimName;
    std::string EventName;
    std::vector<Ref<Particles>> UIEffects;
    RECORD(BorderPlayFxEntry);
};

// Plays the effects of every entry whose clip and event match.
class BorderWithParticle final : public EventBorder {
public:
    std::vector<BorderPlayFxEntry> entries;

private:
    void OnClipEvent(TrackEntry& entry, const std::string& event) override;

    COMPONENT(BorderWithParticle, EventBorder);
};

// Four fixed events move two effects to four places.
class BeachBorder final : public EventBorder {
public:
    std::vector<Ref<Node>> playPosArray;
    Ref<Particles> _showParticle;
    Ref<Particles> _fallParticle;

private:
    void OnClipEvent(TrackEntry& entry, const std::string& event) override;

    COMPONENT(BeachBorder, EventBorder);
};

// Colour events of the intro and the loop burst five effects at their places.
class AnniversaryPartyBorder final : public EventBorder, public IContentTipBorderShow {
public:
    std::vector<Ref<Particles>> _particles;
    std::vector<Ref<Node>> _activePos;
    std::vector<Ref<Node>> _idlePos;
    bool _isStop = false;

    void InitAnim() override { StopAnim(); }
    void PlayAnim() override;
    void StopAnim() override;
    void PlayParticle(int index, Vec3 pos);

private:
    void OnClipEvent(TrackEntry& entry, const std::string& event) override;

    COMPONENT(AnniversaryPartyBorder, EventBorder);
};

// Its intro effects start a moment after it shows; the loop's "start" event sets off the others.
class VineBorder final : public EventBorder, public IContentTipBorderShow {
public:
    std::vector<Ref<Particles>> _activeParticles;
    std::vector<Ref<Particles>> _particles;
    DelayHandle _delayCall;

    void InitAnim() override;
    void PlayAnim() override;
    void StopAnim() override;
    void PlayParticles();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnClipEvent(TrackEntry& entry, const std::string& event) override;
    void CancelDelayCall();
    void StartActiveParticles();

    COMPONENT(VineBorder, EventBorder);
};

// Keeps a frame's effects the size they were made at, whatever the scale of the place that shows the frame.
class BorderParticleSizeFix final : public Component {
public:
    std::vector<Ref<Particles>> _uiEffects;
    bool _needUpdate = false;

    void Init();
    void UpdateScaleAndSize();

private:
    void OnStart() override { Init(); }
    void OnUpdate() override;

    std::map<const Particles*, float> _particleSystemOriginSize;
    std::vector<std::pair<Ref<Particles>, std::vector<Ref<Particles>>>> _uiEffect2ParticleSystemsDic;
    std::map<const Particles*, float> _uiEffect2LastScaleDic;

    COMPONENT(BorderParticleSizeFix, Component);
};
