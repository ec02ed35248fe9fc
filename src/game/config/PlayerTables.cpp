/*
 * Lists the members of the player, profile, product and rescue rows, and reads named settings as
 * numbers. A getter without a fallback treats the setting as required; one with a fallback accepts
 * that the row is absent.
 */
#include "game/config/PlayerTables.h"

#include "engine/core/Strings.h"
#include "game/core/StrU.h"

FIELDS(ParameterVo, FIELD(Id), FIELD(Value));
FIELDS(PlayerLevelContralVo, FIELD(Now_level), FIELD(AScore), FIELD(BScore), FIELD(CScore), FIELD(DScore),
       FIELD(EScore));
FIELDS(PlayerNameVo, FIELD(Id), FIELD(Name), FIELD(Head), FIELD(Border), FIELD(NameStyle), FIELD(Badge));
FIELDS(ProfileItemsVo, FIELD(Id), FIELD(Name), FIELD(Type), FIELD(SubType), FIELD(SubId), FIELD(GetDesc),
       FIELD(GetAction), FIELD(ValidTime), FIELD(MultiActivityIds));
FIELDS(ProductVo, FIELD(Id), FIELD(Type), FIELD(SubType), FIELD(Product), FIELD(Price), FIELD(Name), FIELD(Discount),
       FIELD(Color), FIELD(Icon), FIELD(ProductId));
FIELDS(UnlockItemVo, FIELD(UnlockLevel), FIELD(ItemId), FIELD(RewardNum));
FIELDS(SpecialMatchTipVo, FIELD(LevelId), FIELD(Target));
FIELDS(RescueLevelVo, FIELD(Id), FIELD(Levels));
FIELDS(Rescue24Vo, FIELD(Id), FIELD(Type), FIELD(Count), FIELD(Rewards));
FIELDS(ReturnRewardVo, FIELD(ID), FIELD(Back_stage), FIELD(Back_rewards));
FIELDS(QuillpeakVo, FIELD(Id), FIELD(Num), FIELD(Reward));

int ParameterCFG::Int(std::string_view name) {
    const std::optional<int> number = Strings::ParseInt(Text(name));
    // Tests the optional, not the number: "0" passes and is returned as 0, while text that does
    // not parse fails with the setting's name.
    if (!number) Fail("the setting {0} is not a whole number", name);
    return *number;
}

int ParameterCFG::Int(std::string_view name, int fallback) {
    // The row is looked up first because Text throws for a missing name; without a row, Text is
    // not reached.
    return getVo(name) ? StrU::GetInt(Text(name), fallback) : fallback;
}
float ParameterCFG::Float(std::string_view name) { return FloatU::Parse(Text(name)); }
float ParameterCFG::Float(std::string_view name, float fallback) {
    return getVo(name) ? StrU::GetFloat(Text(name), fallback) : fallback;
}
