// The tables of tutorials, texts and the decoration story.
#pragma once

#include "game/config/BaseCFG.h"

struct GuideVo {
    int Id = 0;               // tutorial id; its completion is saved per id
    int Step = 0;             // step within the tutorial; step 1 rows start tutorials
    int Type = 0;             // 0: an ordinary tutorial; 1 to 4: those that code triggers
    int TriggerScene = 0;     // 1: in the level scene (the trigger level is the level being played)
    std::string TriggerUI;    // name of the window that must be open; empty or "0": none
    int Trigger = 0;          // 1: at exactly the level in TriggerValue (empty: 0)
    std::string TriggerValue; // the trigger's level, range or number
    int Complete = 0;         // completion mode of the step
    int CompleteValue = 0;    // completion value
    int ArrowType = 0;        // kind of pointing arrow
    int ArrowDirect = 0;      // arrow direction counted from 1
    float ArrowX = 0;         // arrow offset x from the target
    float ArrowY = 0;         // arrow offset y from the target
    int Tip = 0;              // non-zero: a tip bubble is shown
    float TipX = 0;           // tip offset x
    float TipY = 0;           // tip offset y from the target
    int TipWidth = 0;         // above 0: bubble width (height 100)
    int TipHeight = 0;
    std::string TipLanguage; // text id of the tip
    int Lock = 0;            // lock flag of the step
    int Dark = 0;            // 1: the screen is darkened behind the step
    int DarkAppear = 0;
    int TargetType = 0;         // kind of target (3 and 4: board cells)
    std::string Target;         // path of the target object in the scene
    std::string ParameterValue; // step parameters joined by ","
    int DelayTime = 0;          // delay before the step is shown
    std::string Animation;      // animation of the level scene's guide character for this step
    int CanSkip = 0;            // 1: a skip button is shown
    RECORD(GuideVo);
};
struct GuideCFG : ListCFG<GuideCFG, GuideVo> {};

struct LanguageVo {
    std::string Id;      // text id, as a rule a decimal number
    std::string Content; // the text in that language
    RECORD(LanguageVo);
};
struct LanguageCFG : MapCFG<LanguageCFG, LanguageVo> {
    // Turns each backslash and "n" into a line feed.
    static void AfterRead(LanguageVo& row);
};

struct DecorationChapterVo {
    int Id = 0;                    // chapter number in story order (the index scene id)
    int SceneId = 0;               // scene id of the chapter's room
    int TextBefore = 0;            // text id shown on the chapter's story-map cell
    int TextAfter = 0;             // text id (after)
    std::string Reward;            // reward string for finishing the chapter
    std::string CharacterImage;    // picture of the character of the opening talk
    std::string CharacterName;     // text id of that character's name
    std::string Dialog;            // the opening talk; empty: none
    std::string EndCharacterImage; // picture of the character of the closing talk; empty: none
    std::string EndCharacterName;  // text id of that character's name
    std::string EndDialog;         // the closing talk
    std::string MidRewardIndex;    // indexes of the chapter's middle rewards, integers joined by "|"
    std::string MidReward;         // reward string of the middle rewards; empty: none
    RECORD(DecorationChapterVo);
};
struct DecorationChapterCFG : MapCFG<DecorationChapterCFG, DecorationChapterVo> {};

struct DecorationTaskVo {
    int DecorateId = 0;               // decoration id
    int DecoorateType = 0;            // 4: not part of its scene's decoration list
    std::string Precedence;           // decoration ids that must be done first, joined by "&"
    std::string Icon;                 // icon of the decoration's button
    int CostStarNumber = 0;           // star cost (the game reads CostStarNumberNew)
    int CostStarNumberNew = 0;        // stars the decoration costs
    std::string TalkId;               // talk ids shown as bubbles after the decoration, joined by "|"
    std::string Dialog;               // bubble text shown with the decoration; empty: none
    std::string SceneSoundBefore;     // room sound names before the decoration, joined by "&"
    std::string IsLoopBefore;         // for each of those sounds 1 when it loops, joined by "&"
    std::string SoundBeginTImeBefore; // start delays in seconds, joined by "&"
    std::string SoundLoopTImeBefore;  // loop intervals in seconds, joined by "&"
    std::string SceneSoundAfter;      // room sound names after the decoration, joined by "&"
    std::string IsLoopAfter;          // loop flags of those, joined by "&"
    std::string SoundBeginTImeAfter;  // start delays in seconds, joined by "&"
    std::string SoundLoopTImeAfter;   // loop intervals in seconds, joined by "&"
    std::string SoundAppear;          // sound played when the decoration comes into view
    std::string SoundAppear2;         // second sound played when it comes into view
    std::string SoundAppear2Delay;    // delay of the second sound in seconds
    RECORD(DecorationTaskVo);
};
struct DecorationTaskCFG : MapCFG<DecorationTaskCFG, DecorationTaskVo> {};

struct HelpRewardVo {
    int Id = 0;         // step of the progress gift, counted from 1
    int Type = 0;       // reward type
    std::string Reward; // reward string of the step
    RECORD(HelpRewardVo);
};
struct HelpRewardCFG : ListCFG<HelpRewardCFG, HelpRewardVo> {};
