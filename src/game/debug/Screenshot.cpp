/*
 * Loads levels one after another and saves a picture of each, named after its id. The public
 * routines differ in the list they build and all run through ScreenCapturePng_Arr. That routine
 * changes global settings with TakePhotoSet, works through the list, and puts them back with
 * TakePhotoRecoverSet; taken, failed and finished tell how it went. The kept settings live in the
 * one shared instance, so two runs must not overlap: the second would store the already changed
 * values as the originals.
 */
#include "game/debug/Screenshot.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/os/Display.h"
#include "engine/os/Os.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/DebugEx.h"
#include "game/core/GameMgr.h"
#include "game/core/display/FPS.h"
#include "game/core/motion/UIEnableMove.h"
#include "game/core/sound/AudioMgr.h"
#include "game/home/MainScene.h"
#include "game/level/logic/ILevelLogic.h"
#include "game/level/tutorial/GuideMgr.h"
#include "game/player/PlayerData.h"
#include "game/resources/ResU.h"
#include "game/ui/windows/SceneMgr.h"
#include "game/ui/windows/UIMgr.h"

#include <algorithm>

FIELDS(Screenshot);

namespace {

// The developer's tools write pictures and converted levels of their own; the game never reads them.
constexpr DataFolder::Entry kDeveloperFile{
    .holds = "a developer's screenshots of levels and screens, and the levels its converter wrote",
    .writer = "the developer's tools of a development build: the screenshot tool, the level converter",
    .maxBytes = int64_t{64} << 20,
    .missing = "nothing: the game never reads them",
    .damaged = "nothing: the game never reads them; the tool writes its file again",
    .unwritable = "the tool's picture is not kept, and its log says so",
};
// Copies the common description and fills in the path, so the three folders differ in nothing
// else.
const DataFolder::Entry& DeveloperFiles(std::string_view path) {
    DataFolder::Entry entry = kDeveloperFile;
    entry.path = path;
    return DataFolder::Declare(entry);
}
// Nothing reads these references; they exist so that the folders are declared during static
// initialisation.
[[maybe_unused]] const DataFolder::Entry& kScreenshots = DeveloperFiles("Screenshot/**");
[[maybe_unused]] const DataFolder::Entry& kLevelScreenshots = DeveloperFiles("Screenshots/**");
[[maybe_unused]] const DataFolder::Entry& kConvertedLevels = DeveloperFiles("Res/**");

// Counted in frames, not seconds, so the real time allowed depends on the frame rate.
constexpr int kReadyFrames = 1000;
constexpr int kSettleFrames = 3;

Ref<Screenshot> screenshots;

}

Ref<Screenshot> Screenshot::Instance() {
    if (screenshots) return screenshots;
    const Ref<Node> holder = Node::Create("Screenshot");
    // The run itself changes scenes, and a holder belonging to one of them would go away with it.
    Scenes::KeepAcrossScenes(holder);
    return screenshots = holder->AddComponent<Screenshot>();
}

std::vector<int> Screenshot::LevelsIn(const std::string& levelFolder) {
    std::vector<int> levels;
    for (const std::string& name : Files::List(levelFolder)) {
        if (!name.ends_with(".txt")) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        // The digit test also turns away signed names such as "-5", whatever ParseInt makes of
        // them. "12.txt" gives 12, while a misnamed text file is logged and left out.
        if (const std::optional<int> id = Strings::ParseInt(stem);
            id && stem.find_first_not_of("0123456789") == stem.npos)
            levels.push_back(*id);
        else
            DebugEx::LogError("关卡配置名称错误：" + stem);
    }
    return levels;
}

Routine Screenshot::ScreenCapturePng(int from, int to, float waitT) {
    std::vector<int> levels;
    // Both ends are included: 3 to 5 gives three levels, and a start above the end gives an empty
    // list.
    for (int level = from; level <= to; ++level) levels.push_back(level);
    co_await ScreenCapturePng_Arr(std::move(levels), waitT);
    Log::Error("finish from to...");
}

Routine Screenshot::ScreenCapturePngAll_A(float waitT) {
    co_await ScreenCapturePng_Arr(LevelsIn(Os::DataFolder() + "/Res/Configs/Level/"), waitT);
    Log::Error("finish A...");
}

Routine Screenshot::ScreenCapturePngAll_B(float waitT) {
    co_await ScreenCapturePng_Arr(LevelsIn(Os::DataFolder() + "/Res/Configs/Level_b/"), waitT);
    Log::Error("finish B...");
}

Routine Screenshot::ScreenCapturePngFolder(float waitT) {
    co_await ScreenCapturePng_Arr(LevelsIn(Os::DataFolder() + "/Res/Configs/Level/"), waitT);
    Log::Error("finish folder names...");
}

Routine Screenshot::ScreenCapturePngSelected(float waitT) {
    co_await ScreenCapturePng_Arr({}, waitT);
    Log::Error("finish selected...");
}

Routine Screenshot::ScreenCapturePng_Arr(std::vector<int> lvList, float) {
    finished = false;
    TakePhotoSet();
    // Sorted as numbers, so level 2 comes before level 10 whatever order the folder was listed in.
    std::ranges::sort(lvList);
    for (size_t i = 0; i < lvList.size(); ++i) {
        const int level = lvList[i];
        GameMgr::FromCacheLevel = false;
        GameMgr::IsRescueLevel = false;
        GameMgr::lastSelectLevelId = level;
        // Shared with the callback, so the flag stays valid even if the routine is gone before the
        // config arrives.
        auto ready = std::make_shared<bool>(false);
        ConfigMgr::Instance()->GetLevelConfig(GameMgr::LastSelectLevelId(),
                                              Unowned([ready](std::shared_ptr<LevelConfig>) { *ready = true; }), false);
        // Asked for while the current level is still loading, to give the next one a head start.
        if (i + 1 < lvList.size()) PrefetchLevelConfigAsset(lvList[i + 1]);
        while (!*ready) co_await NextFrame();
        co_await LoadScene(std::string(SceneName::kLevel));
        if (const auto ads = ADMgr::Instance()) ads->HideBannerView();
        int frames = 0;
        // Fetches the board anew at each call, because every scene load may bring a different one,
        // or none yet.
        const auto boardReady = [] {
            const Ref<ILevelLogic> board = ILevelLogic::Instance();
            return board && board->isMapReady && board->isMapPosReady;
        };
        while (!boardReady() && frames <= kReadyFrames) {
            ++frames;
            co_await NextFrame();
        }
        // A level that never gets ready is noted in failed, and the run goes on with the next.
        if (!boardReady()) {
            Log::Error("关卡截图失败：{0}", level);
            failed.push_back(level);
            continue;
        }
        // The ready flags can be set before everything is drawn in place, so a few more frames
        // pass before the picture.
        co_await NextFrame(kSettleFrames);
        Capture(GameMgr::LastSelectLevelId());
        co_await NextFrame();
    }
    Log::Error("finish...");
    // Restored before finished is set, so whoever waits for that flag finds the usual settings
    // back.
    TakePhotoRecoverSet();
    finished = true;
}

void Screenshot::Capture(int levelId) {
    const std::string where = folder.empty() ? Os::DataFolder() + "/Screenshot" : folder;
    // A failed write costs one picture and not the run; the id enters taken only after the file is
    // saved.
    try {
        Files::CreateFolder(where);
        Renderer::Capture().SavePng(Format("{0}/{1}.png", where, levelId));
        taken.push_back(levelId);
    } catch (const std::exception& error) {
        Log::Error("关卡截图失败：{0} {1}", levelId, error.what());
        failed.push_back(levelId);
    }
}

// The argument is a scene name, not a level id. Sounds, tweens and windows of the old scene are
// ended first, and a frame passes before the new one is requested.
Routine Screenshot::LoadScene(std::string level) {
    GameMgr::isPlayingFirstLaunch = false;
    AudioMgr::StopAllSound();
    Tween::KillEverything();
    UIMgr::Instance()->CloseAllAlert(true, "");
    co_await NextFrame();
    // The wait below checks the name as well as the loading flag, so a load that has not yet begun
    // is not mistaken for a finished one when the scene differs.
    SceneMgr::Instance()->LoadScene(level);
    while (SceneMgr::isSceneLoading || SceneMgr::Instance()->curSceneName != level) co_await NextFrame();
    if (const auto home = MainScene::Instance()) home->CloseMainBottomUI();
}

void Screenshot::PrefetchLevelConfigAsset(int levelId) {
    // A level in an AB test may have a config in another folder; that one is requested in addition
    // to the standard one, not instead of it.
    if (GameMgr::IsInLevelABTest(levelId))
        if (const std::string fold = GameMgr::GetLevelABTestFold(levelId); !fold.empty())
            ResU::LoadAssetByLocation<Blob>(Format("Assets/Res/{0}{1}", fold, levelId), {});
    ResU::LoadAssetByLocation<Blob>(Format("Assets/Res/Configs/Level/{0}", levelId), {});
}

// Each setting is read before it is overwritten. A setting added here needs its counterpart in
// TakePhotoRecoverSet, or the change outlasts the run.
void Screenshot::TakePhotoSet() {
    ABTest = PlayerData::AbTestState();
    const std::vector<Ref<FPS>> meters = Scenes::FindAll<FPS>(true);
    // Only the first meter's state is kept, and it is given to all of them afterwards; with no
    // meter it counts as off.
    fpsEnable = !meters.empty() && meters.front()->Enabled();
    for (const Ref<FPS>& meter : meters) meter->SetEnabled(false);
    isEnableGuide = GuideMgr::IsEnableGuide();
    GuideMgr::SetEnableGuide(false);
    isCloseMove = UIEnableMove::IsCloseMove;
    UIEnableMove::IsCloseMove = true;
    usePreLoadRes = ILevelLogic::UsePreLoadRes;
    ILevelLogic::UsePreLoadRes = false;
    initByFrame = ILevelLogic::InitByFrame;
    ILevelLogic::InitByFrame = false;
    targetFrameRate = Display::TargetFrameRate();
    Display::SetTargetFrameRate(-1);
}

void Screenshot::TakePhotoRecoverSet() {
    PlayerData::SetAbTestState(ABTest);
    // Searched for again, since the meters found at the start may have gone with their scenes.
    for (const Ref<FPS>& meter : Scenes::FindAll<FPS>(true)) meter->SetEnabled(fpsEnable);
    GuideMgr::SetEnableGuide(isEnableGuide);
    UIEnableMove::IsCloseMove = isCloseMove;
    ILevelLogic::UsePreLoadRes = usePreLoadRes;
    ILevelLogic::InitByFrame = initByFrame;
    Display::SetTargetFrameRate(targetFrameRate);
}
