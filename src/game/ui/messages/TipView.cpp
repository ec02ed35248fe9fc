/*
 * Plays a toast as one tween sequence: it pops up from nothing, moves from startY to endY, fades
 * and closes itself. ShowTip and TempShowImgTip choose between text and picture, then both hand
 * their timings to Play. Play replaces the running sequence, so one toast can be started again at
 * any moment.
 */
#include "game/ui/messages/TipView.h"

#include "engine/render/Groups.h"
#include "engine/render/Image.h"
#include "game/config/language/LanguageMgr.h"
#include "game/resources/ResU.h"
#include "game/ui/text/TextLabelEx.h"

#include <atomic>

FIELDS(TipView, REQUIRED(toast), REQUIRED(txtTip), REQUIRED(tipImg));

namespace {
// Read by a check on the thread that judges writes.
std::atomic<int> shown = 0;
}

int TipView::ShownCount() { return shown; }

void TipView::ShowTip(std::string_view content, float startY, float endY, float duration, float fadeDuration, Ease ease,
                      float fontSize) {
    constexpr float kPopTime = 0.05f;
    // Picture tips are not counted.
    ++shown;
    txtTip->node->SetActive(true);
    tipImg->node->SetActive(false);
    if (fontSize > 0) txtTip->TextComponent()->SetMaxFontSize(fontSize);
    txtTip->SetTextLocalizeStr(content);
    // The fade begins halfway through the move: with a duration of 2 and a fade of 0.5 it runs
    // from second 1 to 1.5.
    Play({startY, endY, duration, ease, kPopTime, duration / 2, fadeDuration});
}

void TipView::TempShowImgTip(float startY, float endY, float duration, float fadeDuration, Ease ease) {
    constexpr float kPopTime = 0.08f;
    txtTip->node->SetActive(false);
    // Stays hidden until the sprite arrives, so that an earlier picture does not show meanwhile.
    tipImg->node->SetActive(false);
    const auto show = [this](const std::string&, Sprite picture) {
        tipImg->SetSprite(picture);
        tipImg->SetNativeSize();
        tipImg->node->SetActive(bool(picture));
    };
    const std::string path = Format("Assets/Res/Languages/{0}/{0}_Tip", LanguageMgr::GetLanguage());
    AddNeedUnloadPath(path);
    ResU::LoadAssetByLocation<Sprite>(path, {this, show});
    // Does not wait for the picture, which may appear when the toast is already moving. Here the
    // fade starts only once the move is over.
    Play({startY, endY, duration, ease, kPopTime, duration, fadeDuration});
}

void TipView::Play(const Rise& rise) {
    // Left running, the old sequence would close the toast that is just starting again.
    sequence.Kill();
    const Ref<Node> body = toast->node;
    body->SetAnchoredPosition({0, rise.startY});
    body->SetLocalScale(0);
    // The last run's fade may have left it at 0.
    toast->SetAlpha(1);
    sequence = Tween::Sequence()
                   .Append(Tween::AnchoredMoveY(body, rise.endY, rise.duration).SetEase(rise.ease))
                   .Join(Tween::Scale(body, 1, rise.popTime))
                   .Insert(rise.fadeAt, Tween::Fade(toast, 0, rise.fadeDuration))
                   .SetLink(node)
                   .OnComplete({this, &TipView::OnCloseBtn});
}

void TipView::OnCloseBtn() {
    BaseAlert::OnCloseBtn();
    // Closed early, the toast must not reach the sequence's end and close a second time.
    sequence.Kill();
}
