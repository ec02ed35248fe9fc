// Every hall of the mysterious palace can be played: its blocks fit the two words of the record, its gems exist and
// fit on its board together, its wall has a slot for each of them, and its pictures and texts are there. The game
// trusts the tables on all of this, so a hall that broke one would show an empty board or fly a gem nowhere.
#include "lab/ContentCheck.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Template.h"
#include "game/config/MissionTables.h"
#include "game/events/mysterious_palace/PalaceStage.h"
#include "game/events/mysterious_palace/PalaceWindows.h"
#include "game/resources/ResU.h"

#include <algorithm>

namespace {

// The gems of a hall in the order of its list; a missing row is a fault and is left out.
std::vector<const MysteriousPalaceItemVo*> GemsOf(const MysteriousPalaceVo& hall, std::string_view user) {
    std::vector<const MysteriousPalaceItemVo*> gems;
    if (hall.Items.empty()) return gems;
    for (const std::string& part : Strings::Split(hall.Items, '|')) {
        const MysteriousPalaceItemVo* gem = MysteriousPalaceItemCFG::getVo(Strings::ParseInt(part).value_or(0));
        if (gem)
            gems.push_back(gem);
        else
            Fault("{0} lists the gem \"{1}\", which the gem table lacks", user, part);
    }
    return gems;
}

void CheckWall(int index, size_t gems, std::string_view user) {
    const std::string path = MysteriousPalaceMainAlert::GetWallResPath(index);
    if (!Assets::Exists(path)) return Fault("{0}: there is no wall {1}", user, path);
    Guard(path, [&] {
        const Ref<Node> wall = InstantiateInactive(Template::Load(path));
        const Ref<MysteriousPalaceWallNode> node = wall->GetComponent<MysteriousPalaceWallNode>();
        if (!node)
            Fault("{0}: its wall is not a palace wall", user);
        else if (node->m_slotNodes.size() < gems)
            Fault("{0}: its wall has {1} slots for {2} gems", user, node->m_slotNodes.size(), gems);
        DestroyNow(wall);
    });
}

}

CONTENT_CHECK(PalaceStages) {
    std::vector<const MysteriousPalaceVo*> halls;
    for (const MysteriousPalaceVo& hall : MysteriousPalaceCFG::Rows()) halls.push_back(&hall);
    std::ranges::stable_sort(halls, {}, &MysteriousPalaceVo::Id);
    if (halls.size() > size_t(MysteriousPalaceStageConfig::kMaxStages))
        Fault("the palace has {0} halls, more than its record holds", halls.size());
    PackingSolver solver(1);
    for (int index = 0; index < int(halls.size()); ++index) {
        const MysteriousPalaceVo& hall = *halls[size_t(index)];
        const std::string user = Format("the palace's hall {0}", hall.Id);
        if (hall.Width < 1 || hall.Height < 1 || hall.Width * hall.Height > MysteriousPalaceStageConfig::kMaxBlocks)
            Fault("{0} is {1} x {2} blocks, where a hall holds 1 to 128", user, hall.Width, hall.Height);
        const std::vector<const MysteriousPalaceItemVo*> gems = GemsOf(hall, user);
        if (gems.empty()) Fault("{0} hides no gem", user);
        if (!solver.CalcMPItemPosition(hall.Width, hall.Height, gems))
            Fault("{0}: its gems cannot all lie on its board", user);
        for (const MysteriousPalaceItemVo* gem : gems) {
            const std::string atlas = Format("MysteriousPalaceGem{0}_remote", index + 1);
            ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromAtlasPath(atlas, gem->Res), user);
            ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromAtlasPath(atlas, gem->Res + "down"), user);
        }
        CheckWall(index, gems.size(), user);
        for (const std::string& icon : {hall.RewardIcon, hall.RewardIcon + "_2"})
            ContentCheck::ExpectAsset(ResU::GetLoadSpriteFromNotAtlasPath("RewardBox_Icon", icon), user);
        ContentCheck::ExpectText(hall.RewardName, user);
    }
}
