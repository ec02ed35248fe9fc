/*
 * Registers the config tables by name and fills them from asset files. LoadAll is the start-up
 * path: it calls Init, then reads each table except Language, and a missing or cut-short file is
 * fatal. ReadVariant later swaps in other rows for one table and merely logs a failure, since the
 * rows already loaded can stay. Both look tables up in the shared files map, so Init has to come
 * first.
 */
#include "game/config/CfgFiles.h"

#include "engine/assets/Assets.h"
#include "game/config/CardTables.h"
#include "game/config/EventTables.h"
#include "game/config/HomeTables.h"
#include "game/config/LevelTables.h"
#include "game/config/MergeTables.h"
#include "game/config/MissionTables.h"
#include "game/config/PlayerTables.h"
#include "game/config/RewardTables.h"
#include "game/config/ShopTables.h"
#include "game/config/StoryTables.h"
#include "game/core/DebugEx.h"

namespace CfgFiles {

void Init() {
// TABLE(Card) becomes {"Card", CardCFG::Instance()}. The same word is thus the map key, the class
// prefix and the asset name that PathOf completes, so renaming a table class here also changes the
// file it is read from.
#define TABLE(name) {#name, name##CFG::Instance()}
    files = {TABLE(ActivityLayout),
             TABLE(ActivityList),
             TABLE(Ads),
             TABLE(AutoPopupAlert),
             TABLE(Badge),
             TABLE(BalloonDog),
             TABLE(BattlePass),
             TABLE(BuyStep),
             TABLE(BuyStepDiscount),
             TABLE(Card),
             TABLE(CardDeck),
             TABLE(CardPack),
             TABLE(CardRewardBox),
             TABLE(CardSet),
             TABLE(CoinChallenge),
             TABLE(CompetitionMatch),
             TABLE(CompetitionRobot),
             TABLE(ConsecutiveWins),
             TABLE(CumulativeWins),
             TABLE(DailyBonus),
             TABLE(DecorationChapter),
             TABLE(DecorationTask),
             TABLE(DifficultyWeight),
             TABLE(Element),
             TABLE(ElementalGuidance),
             TABLE(ElementalGuidanceB),
             TABLE(ElementalGuidanceC),
             TABLE(EndlessGift),
             TABLE(EndlessNormal),
             TABLE(FailAddStep),
             TABLE(FiftyReward),
             TABLE(GoldShop),
             TABLE(Guide),
             TABLE(HelpReward),
             TABLE(IapProduct),
             TABLE(Item),
             TABLE(LadderReward),
             TABLE(Language),
             TABLE(LevelPassReward),
             TABLE(LevelReward),
             TABLE(Merge3Cloud),
             TABLE(Merge3Item),
             TABLE(Merge3Map),
             TABLE(Merge4Item),
             TABLE(Merge4Map),
             TABLE(Merge4Stage),
             TABLE(Merge5Item),
             TABLE(Merge5Map),
             TABLE(Merge5Pass),
             TABLE(Merge5StageReward),
             TABLE(Merge6Item),
             TABLE(Merge6Map),
             TABLE(Merge6Order),
             TABLE(Merge6Pass),
             TABLE(Merge6StageReward),
             TABLE(MergeItem),
             TABLE(Milestone),
             TABLE(Mission),
             TABLE(Mission2TaskReward),
             TABLE(MissionRewardBox),
             TABLE(MysteriousPalace),
             TABLE(MysteriousPalaceItem),
             TABLE(NewFriendTask),
             TABLE(NewFriendTaskB),
             TABLE(NewFriendTaskC),
             TABLE(NewMergeCloud),
             TABLE(NewMergeItem),
             TABLE(OneOnOne),
             TABLE(Parameter),
             TABLE(PlayerLevelContral),
             TABLE(PlayerName),
             TABLE(Product),
             TABLE(ProfileItems),
             TABLE(Rescue24),
             TABLE(RescueLevel),
             TABLE(ReturnReward),
             TABLE(SpecialMatchTip),
             TABLE(SpinReward),
             TABLE(StageReward),
             TABLE(StarterPlayer),
             TABLE(StarterTeam),
             TABLE(Quillpeak),
             TABLE(TeamBattleReward),
             TABLE(TeamTournamentReward),
             TABLE(TeamTreasureReward),
             TABLE(TopUpBonus),
             TABLE(UnlockItem),
             TABLE(WinningStreak)};
#undef TABLE
}

std::string PathOf(std::string_view name) { return Format("Assets/Res/Configs/Module/{0}", name); }

void ReadTable(std::string_view name, const Blob* file) {
    if (!file) Fail("The table {0} is missing.", name);
    // Only a file that ends early is fatal. Rows that are bad or repeat a key have been logged and
    // skipped by Read, and the table is used without them.
    if (files.at(name)->Read(file->Bytes()).isCutShort) Fail("The table {0} is damaged.", name);
}

void LoadAll() {
    Init();
    for (const auto& [name, table] : files) {
        // Registered but not read in this loop; ReadTable can fill it once its file is at hand.
        if (name == kLanguage) continue;
        // The loaded asset is held by temporaries that live until this statement ends, so the raw
        // pointer is valid throughout ReadTable. The release must stay after it.
        ReadTable(name, Assets::TryLoad(PathOf(name)).asset.As<Blob>().get());
        Assets::Release(PathOf(name));
    }
}

// `name` picks the table to fill and `variantName` the file to fill it from, so lookups go on
// using the usual table class.
void ReadVariant(std::string_view name, std::string_view variantName, const Blob* file) {
    const std::string path = PathOf(variantName);
    if (!file) return DebugEx::LogErrorFormat("元素实验表加载失败：{0}，保留原表{1}", path, name);
    // Stricter than ReadTable: 99 stored rows out of 100 declared are refused and the former rows
    // put back. On success the former rows are destroyed, so a pointer from getVo must not be kept
    // across this call.
    if (!files.at(name)->ReadIfIntact(file->Bytes())) {
        DebugEx::LogErrorFormat("元素实验表解析失败：{0}，恢复原表{1}：{2}", path, name, "实验表解析条数与声明不一致");
    }
}

}
