// The home pop-ups that open the shop's windows: the mail that the cloud save carries, and the offer to buy the super
// colour ball back after it was lost in a level.
#include "game/config/RewardConfig.h"
#include "game/config/language/LanguageMgr.h"
#include "game/events/ActivityMgr.h"
#include "game/home/MainScene.h"
#include "game/home/PopupEntry.h"
#include "game/player/ActivityData.h"
#include "game/player/DataMgr.h"
#include "game/player/PlayerData.h"
#include "game/shop/BuySuperColorAlert.h"
#include "game/shop/MailAlert.h"

namespace {

using PopupEntries::MarkedBy;
using PopupEntries::OfEntry;

// The monthly gift's free part that its period left unclaimed reaches the player as a mail: granted as the mail
// opens, in the save that takes it out of the event's keeping, so a second visit or a kill finds it paid once.
bool FillMonthlyGiftReissue(MailAlert& mail) {
    ActivityData& events = PlayerData::GetActivityData();
    const ActivityRewards* kept = events.activityRewards.Find(int(ActivityType::MonthlyGift));
    if (!kept || kept->rewardStr.empty()) return false;
    RewardConfigSet shown = RewardConfigSet::ParseStr(kept->rewardStr);
    shown.MergeDuplicate(false);
    std::string name = std::exchange(events.MonthlyGiftReissueProductName, std::string());
    if (name.empty()) name = "MonthlyGift";
    events.AddSaveRewards(ActivityType::MonthlyGift);
    mail.SetUnclaimedReissueData(name, LanguageMgr::GetText("2012026"), shown, true, {});
    return true;
}

void MakeMailRewards(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::MailRewards, false);
    e->checkAndMark = MarkedBy(e, scene, &MainScene::CheckMailPick);
    e->show = OfEntry(e, [&scene](AutoPopupEntry&) {
        return scene.ShowQueuedWindow(MailAlert::kKey, 1, kNoMask, Unowned([](Ref<BaseAlert> alert) {
                                          const Ref<MailAlert> mail = alert.As<MailAlert>();
                                          if (!mail || FillMonthlyGiftReissue(*mail)) return;
                                          mail->SetMailData(PlayerData::MailStr(), Unowned([](bool got) {
                                                                if (!got) return;
                                                                MailAlert::NoteServerMailCollected(
                                                                    PlayerData::MailStr());
                                                                PlayerData::SetMailStr("");
                                                                DataMgr::SaveData_ToServer();
                                                            }));
                                      }));
    });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(MailAlert::kKey); };
    scene.AddEntry(e);
}

void MakeSuperColorLossOffer(MainScene& scene) {
    const PopupEntryPtr e = PopupEntries::New(PopupEntryType::SuperColorLossOffer, true);
    const auto isPending = [] {
        return ActivityMgr::superColorLobbyLossOfferPending && !ActivityMgr::superColorLossOfferShown;
    };
    e->checkAndMark = OfEntry(e, [isPending](AutoPopupEntry& self) { return self.isMarked = isPending(); });
    e->show = OfEntry(e, [&scene, isPending](AutoPopupEntry&) {
        // Offered meanwhile by another way: nothing to open, and the kept mask is left for the next.
        if (!isPending()) return false;
        ActivityMgr::superColorLobbyLossOfferPending = false;
        ActivityMgr::superColorLossOfferShown = true;
        return scene.ShowQueuedWindow(BuySuperColorAlert::kKey, 1, kOwnMask, Unowned([](Ref<BaseAlert> alert) {
                                          if (const Ref<BuySuperColorAlert> offer = alert.As<BuySuperColorAlert>())
                                              offer->Init(true, BuySuperColorAlert::ContinuePopupQueue());
                                      }));
    });
    e->preLoad = [] { return MainScene::PreLoadUIOnly(BuySuperColorAlert::kKey); };
    scene.AddEntry(e);
}

POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::MailRewards), MakeMailRewards);
POPUP_ENTRY(PopupEntries::PlaceOf(PopupEntryType::SuperColorLossOffer), MakeSuperColorLossOffer);

}
