/*
 * Lists the members of each config record declared in the header, and converts the escaped line
 * breaks of the language texts into real ones.
 */
#include "game/config/StoryTables.h"

#include "engine/core/Strings.h"

FIELDS(GuideVo, FIELD(Id), FIELD(Step), FIELD(Type), FIELD(TriggerScene), FIELD(TriggerUI), FIELD(Trigger),
       FIELD(TriggerValue), FIELD(Complete), FIELD(CompleteValue), FIELD(ArrowType), FIELD(ArrowDirect), FIELD(ArrowX),
       FIELD(ArrowY), FIELD(Tip), FIELD(TipX), FIELD(TipY), FIELD(TipWidth), FIELD(TipHeight), FIELD(TipLanguage),
       FIELD(Lock), FIELD(Dark), FIELD(DarkAppear), FIELD(TargetType), FIELD(Target), FIELD(ParameterValue),
       FIELD(DelayTime), FIELD(Animation), FIELD(CanSkip));
FIELDS(LanguageVo, FIELD(Id), FIELD(Content));
FIELDS(DecorationChapterVo, FIELD(Id), FIELD(SceneId), FIELD(TextBefore), FIELD(TextAfter), FIELD(Reward),
       FIELD(CharacterImage), FIELD(CharacterName), FIELD(Dialog), FIELD(EndCharacterImage), FIELD(EndCharacterName),
       FIELD(EndDialog), FIELD(MidRewardIndex), FIELD(MidReward));
// DecoorateType and the SoundBeginTIme names have to stay spelled as the header's members are,
// since FIELD is given the member's name.
FIELDS(DecorationTaskVo, FIELD(DecorateId), FIELD(DecoorateType), FIELD(Precedence), FIELD(Icon), FIELD(CostStarNumber),
       FIELD(CostStarNumberNew), FIELD(TalkId), FIELD(Dialog), FIELD(SceneSoundBefore), FIELD(IsLoopBefore),
       FIELD(SoundBeginTImeBefore), FIELD(SoundLoopTImeBefore), FIELD(SceneSoundAfter), FIELD(IsLoopAfter),
       FIELD(SoundBeginTImeAfter), FIELD(SoundLoopTImeAfter), FIELD(SoundAppear), FIELD(SoundAppear2),
       FIELD(SoundAppear2Delay));
FIELDS(HelpRewardVo, FIELD(Id), FIELD(Type), FIELD(Reward));

// The first argument is two characters, a backslash and an n, so the nine characters of Hi\nthere
// become eight. LanguageMgr::ReverseString splits Arabic text at real line feeds; an unconverted
// pair would be reversed along with the rest of its line.
void LanguageCFG::AfterRead(LanguageVo& row) { row.Content = Strings::Replace(row.Content, "\\n", "\n"); }
