/*
 * Turns the number of finished decorations into the width of a bar and a text. A room's progress
 * is either set at once or, for the current room, run up by a tween towards the new width.
 * _willEndFillAmount remembers where the last tween was headed, so repeated requests do not start
 * it again. A negative scene id means the current room, and another room is shown with nothing
 * done.
 */
#include "game/story/HGProgressUI.h"
#include "game/core/NumberU.h"
#include "game/story/StoryU.h"

#include "game/core/sound/AudioMgr.h"
#include "game/player/PlayerData.h"
#include "game/story/HelpGameData.h"
#include "game/ui/text/TextLabelEx.h"

FIELDS(HGProgressUI, REQUIRED(progress), FIELD(rateText), FIELD(fillWidth), FIELD(SplitContent), FIELD(SplitItemGo),
       FIELD(headOffsetlen), FIELD(duration));

using StoryU::kAreaParticleSound;
using StoryU::Record;
using StoryU::TasksOf;

namespace {

int Total(int sceneId) { return Record().GetScenceTotalDecorationCount(sceneId); }

}

// With a width of 580 and 10 tasks, 5 done give 290. headOffsetlen is added only strictly between
// none and all, so an empty bar stays at 0 and a full one ends at fillWidth. The total is at least
// 1, which avoids a division by zero.
float HGProgressUI::getProgressFillLength(int n) const {
    const int total = std::max(1, Total(-1));
    const float width = fillWidth * float(n) / float(total);
    return headOffsetlen != 0 && n > 0 && n < total ? width + headOffsetlen : width;
}

void HGProgressUI::SetFill(float width) { progress->SetSizeDelta({width, progress->SizeDelta().y}); }

void HGProgressUI::OnFill(float width) {
    SetFill(width);
    RefreshProgressText(-1);
    _tweenCore = {};
}

void HGProgressUI::refreshProgress(bool needAnimation, int finishCount) {
    // -1 stands for the count in the record.
    if (finishCount == -1) finishCount = Record().GetHadDecoratedCount();
    const float start = progress->SizeDelta().x;
    const float width = getProgressFillLength(finishCount);
    if (finishCount < 1 || !needAnimation) {
        SetFill(width);
        RefreshProgressText(-1);
        _willEndFillAmount = 0;
        return;
    }
    // The animated bar only grows. With 10 tasks, going from 2 to 3 runs from 116 to 174; a second
    // request for 3 is dropped because 174 is already the target. Widths beyond the bar are
    // dropped too.
    if (width <= start || width <= _willEndFillAmount || width > fillWidth) return;
    AudioMgr::PlaySound("MainScene/Area_Progress_Bar_fill");
    _tweenCore.Kill();
    _tweenCore = Tween::Float(start, width, duration, {this, &HGProgressUI::OnFill}).SetTarget(node);
    _willEndFillAmount = width;
}

// Puts total - 1 marks at equal steps: a span of 580 with 4 tasks gives 145, 290 and 435. Marks
// from an earlier call are reused, and the surplus is hidden, not destroyed.
void HGProgressUI::InitSplits() {
    if (!SplitContent || !SplitItemGo) return;
    const int total = Total(-1);
    const float span = SplitContent->Size().x;
    for (int i = 1; i < total; ++i) {
        Ref<Node> mark;
        if (i - 1 < int(splits.size())) {
            mark = splits[i - 1];
        } else {
            mark = Instantiate(SplitItemGo, SplitContent);
            mark->SetLocalScale(Vec3(1, 1, 0));
            splits.push_back(mark);
        }
        mark->SetAnchoredPosition({span / float(total) * float(i), 0});
        mark->SetActive(true);
    }
    // The max keeps a total of 0 from becoming a huge unsigned index.
    for (size_t i = std::max(0, total - 1); i < splits.size(); ++i) splits[i]->SetActive(false);
}

void HGProgressUI::Reset() {
    SetFill(0);
    // Without this, the next animation would be refused until it passed the old target.
    _willEndFillAmount = 0;
}

void HGProgressUI::ShowSceneProgress(int sceneId) {
    const bool isCurrent = sceneId < 0 || sceneId == Record().mCurrentHelpSceneId;
    const int total = std::max(1, Total(sceneId));
    const float width = isCurrent ? fillWidth * float(Record().GetHadDecoratedCount()) / float(total) : 0;
    // Remembered so that OnEnable does not overwrite another room's bar with the current room's
    // progress.
    curSceneId = sceneId;
    SetFill(width);
    RefreshProgressText(sceneId);
    _willEndFillAmount = 0;
}

void HGProgressUI::RefreshProgressText(int sceneId) {
    const bool isCurrent = sceneId < 0 || sceneId == Record().mCurrentHelpSceneId;
    const int done = isCurrent ? Record().GetHadDecoratedCount() : 0;
    if (rateText) rateText->SetTextStr(NumberU::FormatCounts("{0}/{1}", done, Total(sceneId)));
}

void HGProgressUI::OnEnable() {
    if (curSceneId < 0 || curSceneId == Record().mCurrentHelpSceneId) refreshProgress(false, -1);
}

Vec3 HGProgressUI::GetNextPorgressPoint() const {
    const Vec3 local = progress->LocalPosition();
    const int total = std::max(1, Total(-1));
    // With 10 tasks and a width of 580, a quarter of a task is 14.5. The point is built in the
    // parent's space, like the fill's position, and converted from there.
    const Vec3 point(local.x + fillWidth / float(total) * 0.25f + progress->Size().x, local.y + 40, local.z);
    return progress->Parent() ? progress->Parent()->TransformPoint(point) : point;
}
