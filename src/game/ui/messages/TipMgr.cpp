#include "game/ui/messages/TipMgr.h"

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

FIELDS(TipMgr, FIELD(initCount));

void TipMgr::OnStart() {
    if (!texts.empty()) return;
    while (std::ssize(texts) < initCount) texts.push_back(MakeText());
}

Ref<Node> TipMgr::MakeText() const { return InstantiateInactive(node->Find("Text"), node); }

void TipMgr::ShowNotice(std::string_view content) {
    constexpr float kRise = 50;
    constexpr float kRiseTime = 2;
    // A notice of the scene's first frame comes before the texts are made.
    if (!HasStarted()) OnStart();
    // While every text is flying, one more notice is dropped.
    if (texts.empty()) return;
    const Ref<Node> notice = texts.back();
    texts.pop_back();
    notice->SetLocalPosition(0, 0);
    notice->SetActive(true);
    notice->GetComponent<Label>()->SetText(std::string(content));
    const auto putBack = [this, notice] {
        notice->SetActive(false);
        texts.push_back(notice);
    };
    Tween::LocalMoveY(notice, kRise, kRiseTime).OnComplete({this, putBack});
}
