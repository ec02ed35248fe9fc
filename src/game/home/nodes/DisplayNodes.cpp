/*
 * Implements small display parts that an owner drives: a countdown or message, a progress gauge, a
 * set of nodes to show or hide, a timer and a portrait. None of them relies on another. Children
 * declared optional are tested before use, so a layout may leave them out. The gauge's movement
 * sits in a static method, so it can also move an image that belongs to no ProcessNode.
 */
#include "engine/render/Image.h"
#include "engine/scene/Delay.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "game/core/NumberU.h"
#include "game/core/TimeU.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/nodes/PlayerHeadIcon.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"
#include "game/ui/text/Text_Time.h"
#include "game/ui/widgets/ButtonEx.h"

#include <charconv>

FIELDS(MessageNode, OPTIONAL(timeTex), OPTIONAL(msgTex));
FIELDS(ProcessNode, FIELD(progressType), OPTIONAL(progressImage), FIELD(totalAngle), OPTIONAL(progressText));
FIELDS(ReferenceNode, FIELD(referObjs));
FIELDS(TimeNode);
FIELDS(PlayerHeadIcon, OPTIONAL(headBtn), OPTIONAL(headIconImg), OPTIONAL(headBorderImg));

// --- MessageNode. ---

void MessageNode::SetEndTime(int64_t endT, Callback<> callback, Callback<> update) {
    if (timeTex) timeTex->SetEndTime(endT, std::move(callback), std::move(update));
}

void MessageNode::SetEndTime_AllowOverTime(int64_t endT, Callback<> callback, Callback<> update) {
    if (timeTex) timeTex->SetEndTime_AllowOverTime(endT, std::move(callback), std::move(update));
}

void MessageNode::SetMsgId(const std::string& msgId) {
    if (msgTex) msgTex->SetTextId(msgId);
}

void MessageNode::SetMsg(std::string_view msg, bool localize) {
    if (!msgTex) return;
    msgTex->SetTextId({}); // the template's name gives way to the message
    msgTex->SetTextStr(msg, localize);
}

void MessageNode::SetTimeText() {
    if (timeTex) timeTex->node->SetActive(true);
    if (msgTex) msgTex->node->SetActive(false);
}

void MessageNode::SetMsgText() {
    if (timeTex) timeTex->node->SetActive(false);
    if (msgTex) msgTex->node->SetActive(true);
}

// --- ProcessNode. ---

void ProcessNode::SetProgressTxt(int current, int total) {
    if (progressText) progressText->SetText(NumberU::FormatCounts("{0}/{1}", std::min(current, total), total));
}

void ProcessNode::SetProgress(int current, int total, float progressAnimTime, Callback<> callback) {
    SetProgressTxt(current, total);
    SetProgress(float(current) / float(total), progressAnimTime, std::move(callback));
}

// Brings an angle into the negative turn the gauge works in: an Euler angle read back as 315
// becomes -45, and -400 becomes -40. Angles from -360 to 0 pass unchanged.
float ProcessNode::GetRangeAngle(float showAngle) {
    if (showAngle > 0) return showAngle - 360;
    if (showAngle < -360) return showAngle + 360;
    return showAngle;
}

void ProcessNode::SetProgress(float progress, float progressAnimTime, Callback<> callback) {
    if (progressAnimTime != 0) AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    MoveGauge(progressImage, progressType, totalAngle, progress, progressAnimTime, node, std::move(callback));
}

void ProcessNode::MoveGauge(Ref<Image> image, ProgressType type, int totalAngle, float progress, float progressAnimTime,
                            Ref<Node> owner, Callback<> onFull) {
    const float p = std::min(progress, 1.0f);
    const float duration = progressAnimTime < 0 ? 0.5f : progressAnimTime;
    if (!image || type == ProgressType::None) return;
    if (type == ProgressType::Line) {
        if (progressAnimTime == 0) return image->SetFillAmount(p);
        Tween::Float(image->FillAmount(), p, duration, {image, [image](float f) { image->SetFillAmount(f); }});
        return;
    }
    const float angle = float(totalAngle);
    // b is the gauge's rotation and, divided by -360, its fill, which splits the gap left by
    // totalAngle evenly between both ends. With 270 degrees, progress 0 gives -45 and a fill of
    // 0.125, 0.5 gives -180 and 0.5, and 1 gives -315 and 0.875.
    const float b = (angle - 360) * 0.5f - p * angle;
    const float fill = b / -360;
    const Ref<Node> gauge = image->node;
    if (progressAnimTime == 0) {
        image->SetFillAmount(fill);
        gauge->SetLocalAngle(b);
        if (p >= 1) onFull();
        return;
    }
    Tween::Float(image->FillAmount(), fill, duration, {image, [image](float f) { image->SetFillAmount(f); }});
    // Both angles enter the same range before the subtraction. From a stored 315 (-45) to -180 the
    // turn is -135; the raw difference would be -495, one full turn too many.
    const float turn = GetRangeAngle(b) - GetRangeAngle(gauge->LocalEulerAngles().z);
    Tween::LocalRotate(gauge, gauge->LocalEulerAngles() + Vec3(0, 0, turn), duration, RotateMode::FastBeyond360);
    // The completion runs 0.1 s before the tween ends, so after 0.4 s of the default 0.5 s.
    if (p >= 1) Delay(owner, progressAnimTime < 0 ? 0.4f : progressAnimTime - 0.1f, std::move(onFull));
}

// --- ReferenceNode. ---

void ReferenceNode::SetShow(int index, bool show) {
    if (referObjs.empty()) return DebugEx::LogError("referObjs == null");
    if (index >= 0 && index < int(referObjs.size())) {
        if (referObjs[size_t(index)]) referObjs[size_t(index)]->SetActive(show);
        return;
    }
    DebugEx::LogErrorFormat("index:{0} 越界 referObjs.Length：{1}", index, referObjs.size());
}

// --- TimeNode. ---

void TimeNode::SetEndTime_AllowOverTime(int64_t end, float frequency, Callback<> onEnd, Callback<> onUpdate) {
    if (TimeU::Now() < end) {
        endTime = end;
        updateFrequence = frequency;
        endCallback = std::move(onEnd);
        updateCallback = std::move(onUpdate);
        return;
    }
    // An end already past is reported at once. The frame is recorded before the calls, so a
    // callback that sets another past end in the same frame returns here instead of recursing.
    if (lastFrameCount == Time::FrameCount()) return;
    lastFrameCount = Time::FrameCount();
    onUpdate();
    onEnd();
}

void TimeNode::OnUpdate() {
    // With a period set, the end too is tested only once per period, so it can be noticed up to
    // about a period late. Without one, the test runs on every update.
    if (updateFrequence > 0) {
        t += Time::Delta();
        if (t < updateFrequence) return;
        t = 0;
    }
    if (TimeU::Now() >= endTime) {
        // Each callback is taken out before it runs, so the end is reported once, and callbacks
        // that the end callback sets for a new countdown are kept.
        std::exchange(updateCallback, {})();
        std::exchange(endCallback, {})();
        return;
    }
    updateCallback();
}

// --- PlayerHeadIcon. ---

void PlayerHeadIcon::LoadInto(Ref<Image> image, const std::string& path) {
    if (!image || !ResU::Exists(path)) return;
    AddNeedUnloadPath(ResU::LoadSpriteFromPath(image, path));
}

void PlayerHeadIcon::Init(int headId, int boardId) {
    LoadInto(headIconImg, ResU::GetHeadIconPath(headId));
    LoadInto(headBorderImg, ResU::GetHeadBorderPath(boardId));
}

// Each id is handled alone, so a bad one keeps its picture while the other loads. The whole text
// must be a number: 12 parses, while 12a, an empty text or a value too large for an int does not.
void PlayerHeadIcon::Init(std::string_view headId, std::string_view boardId) {
    const auto number = [](std::string_view text) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    if (const auto head = number(headId)) LoadInto(headIconImg, ResU::GetHeadIconPath(*head));
    if (const auto border = number(boardId)) LoadInto(headBorderImg, ResU::GetHeadBorderPath(*border));
}

void PlayerHeadIcon::AddClickListener(Callback<> callback) {
    if (headBtn && callback) headBtn->OnClick(std::move(callback));
}

void PlayerHeadIcon::RemoveClickListener() {
    if (headBtn) headBtn->onClick.Clear();
}
