/*
 * Covers loading, joining, releasing and locking assets through ResU, the load queue built on it,
 * and FileU's level packs and JSON files. Most tests mount a small bake whose lines give a path, a
 * loader and a text. Loads under way finish when Frame::Step runs, so what is expected before and
 * after a step tells immediate answers from delayed ones.
 */
#include "game/resources/ResU.h"

#include "bake/TestBake.h"
#include "engine/assets/Binary.h"
#include "engine/core/Frame.h"
#include "engine/core/Json.h"
#include "engine/storage/BytesU.h"
#include "game/core/DeviceU.h"
#include "game/core/QVConst.h"
#include "game/player/DebugSetting.h"
#include "game/resources/FileU.h"
#include "game/resources/ResQueue.h"
#include "game/resources/ResUnloadMgr.h"
#include "game/resources/ResourceData.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Optional;

namespace {

// A template of one node, named by the asset's text.
std::shared_ptr<TemplateData> DecodeOneNode(AssetData& data) {
    return std::make_shared<TemplateData>(nullptr, data.path);
}
// Decoding leaves the prototype null and linking fills it, so "Box one-node Box" gives a node
// called Box.
void LinkOneNode(TemplateData& source, const AssetData& data) { source.prototype = Node::CreatePrototype(data.bytes); }

ASSET_LOADER("one-node", DecodeOneNode, LinkOneNode);

// The pack of `levelId`, holding only that level, whose one byte is `body`.
std::vector<uint8_t> PackOf(int levelId, uint8_t body, int version = 1, int length = 1) {
    // A 4-byte version comes first, then 200 slots of offset and length at 8 bytes each, so the
    // body starts at 4 + 200 * 8 = 1604. Level 200 takes slot 199, and level 201 slot 0 of the
    // next pack. `length` is only what the slot claims, as the body stays one byte.
    std::vector<uint8_t> pack;
    BytesU::WriteInt32(version, pack);
    for (int slot = 0; slot < 200; ++slot) {
        BytesU::WriteInt32(slot == (levelId - 1) % 200 ? 1604 : 0, pack);
        BytesU::WriteInt32(slot == (levelId - 1) % 200 ? length : 0, pack);
    }
    pack.push_back(body);
    return pack;
}

} // namespace

TEST(ResU, EveryoneWhoJoinsALoadIsAnsweredInOrder) {
    TestBake().Mount("Box one-node Box");
    const Ref<Node> parent = Node::Create("parent");
    const Ref<Node> doomed = Node::Create("doomed");
    std::string heard;
    const auto note = [&](char who) {
        return Unowned([&heard, who](const std::string&, const auto& asset) {
            heard += Format("{0}{1} ", who, asset ? "+" : "-");
        });
    };
    ResU::LoadAsset<Template>("Box", note('a'));
    ResU::LoadAsset<Template>("Box", [] { Fail("oops"); });
    // A blob joining the load of a template is never answered.
    ResU::LoadAsset<Blob>("Box", note('b'));
    ResU::Instantiate("Box", parent, note('c'));
    ResU::Instantiate("Box", doomed, note('d'));
    // The parent dies while d is still loading, so d is answered with none. Asked after that
    // death, e gets an empty path and no answer at all.
    DestroyNow(doomed);
    EXPECT_EQ(ResU::Instantiate("Box", doomed, note('e')), "");
    EXPECT_EQ(heard, "");

    // The frame answers in the order asked, and the listener that throws becomes a fault without
    // stopping those behind it. The template is loaded by then, so f is answered inside its own
    // call.
    Frame::Step();
    ResU::Instantiate("Box", parent, note('f'));
    EXPECT_EQ(heard, "a+ c+ d- f+ ");
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("oops")));

    heard.clear();
    // All three are answered with none inside the call. Only LoadAsset on a missing path files a
    // fault; an empty path and LoadAssetByLocation stay silent.
    ResU::LoadAsset<Blob>("", note('g'));
    ResU::LoadAssetByLocation<Blob>("Optional", note('h'));
    ResU::LoadAsset<Blob>("Required", note('i'));
    EXPECT_EQ(heard, "g- h- i- ");
    EXPECT_THAT(Faults::Take(), ElementsAre(HasSubstr("Required")));
    // Loaded at once, a path outside the catalogues is none, and no fault.
    EXPECT_FALSE(ResU::LoadAsset<Blob>("Nowhere"));
    EXPECT_THAT(Faults::Take(), IsEmpty());
}

TEST(ResU, AReleaseWaitsFiveSecondsAndYieldsToLoadsAndLocks) {
    TestBake().Mount("Gone bytes x\nReloaded bytes x\nLocked bytes x");
    Node::Create("managers")->AddComponent<ResUnloadMgr>();
    for (const char* path : {"Gone", "Reloaded", "Locked"}) {
        ResU::LoadAsset<Blob>(path);
        ResU::UnloadAsset(path);
    }
    // Locks are counted and do not go below zero: the first unlock does nothing, then two locks
    // and one unlock leave one. Were it counted as -1, the total would be 0 and the release would
    // go through.
    for (const bool isLock : {false, true, true, false}) ResU::LockAsset("Locked", isLock);
    Frame::StepSeconds(4.9);
    // Asking again at 4.9 s does not restart the wait, as Gone is dropped by 5.1 s. Loading
    // Reloaded again cancels its release.
    ResU::UnloadAsset("Gone");
    ResU::LoadAsset<Blob>("Reloaded", nullptr);
    EXPECT_TRUE(ResU::IsCached("Gone"));

    Frame::StepSeconds(0.2);
    EXPECT_FALSE(Assets::Loaded("Gone"));
    EXPECT_TRUE(ResU::IsCached("Reloaded"));
    ResU::LockAsset("Locked", false);
    EXPECT_TRUE(ResU::IsCached("Locked"));
    ResU::UnloadAssetWithoutDelay("Locked");
    EXPECT_FALSE(ResU::IsCached("Locked"));
}

TEST(ResU, TemplatesTakeTheDevicesTier) {
    const std::string folder = "Assets/Res/Prefabs/Element/Barrier/Duck";
    TestBake().Mount(folder + "/Duck one-node fine\n" + folder + "_superlow/Duck one-node plain");
    DeviceU::PerformanceLevel = 3;
    EXPECT_EQ(ResU::LoadAsset<Template>(folder + "/Duck").Name(), "plain");
    // Callers keep to the plain path even here: the release finds the _superlow copy that the load
    // chose.
    ResU::UnloadAssetWithoutDelay(folder + "/Duck");
    EXPECT_FALSE(ResU::IsCached(folder + "_superlow/Duck"));
}

TEST(ResU, ReadsEveryVersionOfTheResourceIndex) {
    const auto install = [](const std::string& bytes) { ResU::SetResourceData(std::make_shared<Blob>(bytes)); };
    EXPECT_THROW(ResU::GetHelpSceneNeedRes("HelpScene_5"), GameError);
    const std::string scenes =
        BinaryWriter().Count(1).Write("HelpScene_5").Write(std::vector<std::string>{"Sofa"}).bytes;
    const std::string locatorKeys = BinaryWriter().Count(1).Write("key").Write(true).bytes;
    // The same scene in three layouts: with no RSU mark a table of keys comes first, version 1 has
    // the scenes alone, and version 2 adds a second table, which fills activityResDic.
    for (const std::string& file : {locatorKeys + scenes, "RSU\x01" + scenes, "RSU\x02" + scenes + scenes}) {
        install(file);
        EXPECT_THAT(*ResU::GetHelpSceneNeedRes("HelpScene_5"), ElementsAre("Sofa"));
        EXPECT_EQ(ResU::GetHelpSceneNeedRes("HelpScene_6"), nullptr);
        EXPECT_EQ(ResU::Data()->activityResDic.size(), file[3] == 2 ? 1 : 0);
    }
    for (const std::string& file : {"RSU\x03" + scenes, "RSU\x02" + scenes, std::string("RSU\x02")})
        EXPECT_ANY_THROW(install(file));
}

TEST(ResQueue, EndsOnceAfterTheLastLoadEvenIfOneFailed) {
    TestBake().Mount("Window one-node Window\nText bytes x");
    const ResQueuePtr queue = ResQueueU::GetQueue();
    queue->Load<Blob>("Text");
    ResU::LoadAssetByLocation<Blob>("Gone", queue->Counted());
    queue->LoadEndTemplate("Window");
    std::string heard;
    queue->SetQueueEnd(Unowned([&](const std::string& path, const Template& window) {
        EXPECT_TRUE(queue->HasLoadFailed());
        // The end callback may give its own queue back: the pool hands it out again at once, the
        // extra end still runs, and the failure mark is cleared.
        ResQueueU::Recycle(queue);
        EXPECT_EQ(ResQueueU::GetQueue(), queue) << "the window takes the same queue for loads of its own";
        heard += path + window.Name();
    }));
    queue->AddQueueEnd(Unowned([&] { heard += " extra"; }));
    EXPECT_EQ(heard, "");
    Frame::Step();
    EXPECT_EQ(heard, "WindowWindow extra");

    EXPECT_FALSE(queue->HasLoadFailed());
    queue->SetQueueEnd(Unowned([&] { heard = "at once"; }));
    EXPECT_EQ(heard, "at once");
}

TEST(FileU, LevelsComeFromTheirPackUnlessOverridden) {
    TestBake().Mount("Unused bytes x");
    Files::Write(Assets::Folder() + "/LevelConfigs/Level/1.bytes", PackOf(200, 7));
    Files::Write(Assets::Folder() + "/LevelConfigs/Level/201.bytes", PackOf(201, 8));
    FileU::SaveBytes_To_File(std::vector<uint8_t>{9}, "Configs/Level/200");

    std::vector<FileBytes> answers;
    const auto request = [&](int level) {
        FileU::LoadBytes_From_File(Format("Configs/Level/{0}", level),
                                   Unowned([&](const FileBytes& bytes) { answers.push_back(bytes); }));
    };
    // Level 200 is read from 1.bytes and 201 from 201.bytes. The slot of 199 is empty and 401 has
    // no pack, so both answer with nothing. The 9 saved for level 200 is ignored here.
    for (const int level : {200, 199, 401, 201}) request(level);
    Frame::Step();
    request(201);
    EXPECT_THAT(answers, ElementsAre(Optional(ElementsAre(7)), std::nullopt, std::nullopt, Optional(ElementsAre(8)),
                                     Optional(ElementsAre(8))));

    QVConst::kDebugMode = 0;
    EXPECT_THAT(FileU::LoadBytes_From_File("Configs/Level/200"), Optional(ElementsAre(7)));
    // With kDebugMode at 0 alone the pack's 7 still wins; the saved 9 is used only after this
    // call.
    DebugSetting::SetDebugFunc(true);
    EXPECT_THAT(FileU::LoadBytes_From_File("Configs/Level/200"), Optional(ElementsAre(9)));
}

TEST(FileU, RefusesBadPacksAndNamesThatAreNoLevel) {
    // In turn: an unknown version, a length past the body, one that would overflow an int when
    // added to 1604, a negative one, and a pack too short for its table.
    for (const auto& pack : {PackOf(1, 7, 2), PackOf(1, 7, 1, 2), PackOf(1, 7, 1, INT32_MAX), PackOf(1, 7, 1, -1),
                             std::vector<uint8_t>(9)})
        EXPECT_EQ(LevelConfigPack::ReadLevel(pack, 1), std::nullopt);
    // std::stoi would accept "+1" and " 1", so the refusals here demand plain digits, and a level
    // of at least 1.
    for (const char* path :
         {"Configs/Level/0", "Configs/Level/+1", "Configs/Level/ 1", "Configs/Levels/1", "Configs/Level/", "Level/1"})
        EXPECT_FALSE(LevelConfigPack::TryGetLevel(path)) << path;
    EXPECT_EQ(LevelConfigPack::TryGetLevel("Configs/Level_B/17")->levelId, 17);
}

TEST(FileU, JsonComesFromTheDeviceElseFromThePackedFileEvenWhenUncached) {
    TestBake().Mount("Assets/Res/Configs/Tuning bytes {\"a\":1}");
    EXPECT_EQ(Json::Print(FileU::LoadJson_From_File("Configs/Tuning")), "{\"a\":1}");
    EXPECT_EQ(Json::Print(FileU::LoadJson_From_File("Configs/Gone")), "{}");
    FileU::SaveJson_To_File(*Json::Parse("{\"a\":2}"), "Configs/Tuning");
    EXPECT_EQ(Json::Print(FileU::LoadJson_From_File("Configs/Tuning")), "{\"a\":2}");
}
