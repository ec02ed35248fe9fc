/*
 * Converts levels from JSON to the binary form through LevelConfig, and checks either form for
 * levels that do not load. The converting routines take their ids from a range or from a folder
 * listing and spread the work over frames, while the chosen-folder conversion and the two checks
 * run in one go. TryRoundTrip chains the single steps: read the JSON, write the bytes, read them
 * back, compare the JSON texts. A level that cannot be read is logged and the run moves on, but a
 * missing file ends a run over a range.
 */
#include "game/debug/LevelConfigJsonToBytes.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/os/Os.h"
#include "engine/storage/Files.h"
#include "game/level/data/LevelConfig.h"
#include "game/resources/FileU.h"

FIELDS(LevelConfigJsonToBytes);

namespace {

constexpr int kCheckedLevels = 1249;
constexpr int kMostChosen = 10000;

// The JSON and the binary file share this path and differ in ending only: level 12 is
// "Configs/Level/12", to which JsonPath adds ".json" and BytesPath ".txt".
std::string LevelPathOf(int levelId) { return Format("Configs/Level/{0}", levelId); }

std::string JsonText(const std::shared_ptr<LevelConfig>& level) { return Json::Print(level->SaveLevelConfig(), true); }

// The ids of the "*.json" files of a folder; other names are logged.
std::vector<int> JsonLevelsIn(const std::string& folder) {
    std::vector<int> ids;
    for (const std::string& name : Files::List(folder)) {
        // Files with another ending are passed over without a log line.
        if (!name.ends_with(".json")) continue;
        const std::string stem = name.substr(0, name.size() - 5);
        const std::optional<int> id = Strings::ParseInt(stem);
        // The digit test turns away signs and stray letters: "12.json" gives 12, while "-5.json"
        // and "12_old.json" are logged. The empty test is needed for a bare ".json", in which no
        // wrong character can be found.
        if (id && !stem.empty() && stem.find_first_not_of("0123456789") == stem.npos)
            ids.push_back(*id);
        else
            Log::Error("关卡配置名称错误：{0}", name);
    }
    return ids;
}

std::string FirstDifference(const std::string& before, const std::string& after) {
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    const size_t line = size_t(std::count(before.begin(), before.begin() + long(at), '\n')) + 1;
    return Format("line {0}: {1} | {2}", line, before.substr(at, 40), after.substr(at, 40));
}

}

std::string LevelConfigJsonToBytes::JsonPath(int levelId) {
    return Format("{0}/{1}.json", Os::DataFolder(), LevelPathOf(levelId));
}
std::string LevelConfigJsonToBytes::BytesPath(int levelId) {
    return Format("{0}/{1}.txt", Os::DataFolder(), LevelPathOf(levelId));
}
bool LevelConfigJsonToBytes::HasJson(int levelId) { return Files::Exists(JsonPath(levelId)); }

std::shared_ptr<LevelConfig> LevelConfigJsonToBytes::ReadJson(int levelId) {
    return LevelConfig::LoadLevelConfig(FileU::LoadJson_From_File(LevelPathOf(levelId)), levelId);
}

// The answer tells only whether there was a level, not how the save went; TryRoundTrip learns that
// by reading the file.
bool LevelConfigJsonToBytes::Write(const std::shared_ptr<LevelConfig>& level, int levelId) {
    if (!level) {
        Log::Error("Json == unll ：{0} {1}", JsonPath(levelId), levelId);
        return false;
    }
    FileU::SaveBytes_To_File(level->SaveToBytes(), LevelPathOf(levelId));
    return true;
}

// Reads the written file itself, so that the writer and the reader are both tested, whatever the level packs hold.
LevelConfigJsonToBytes::RoundTrip LevelConfigJsonToBytes::TryRoundTrip(int levelId) {
    // The flags are set in order, so an early return shows how far the level came: converted
    // without readBack means the written file gave no level.
    RoundTrip trip{.levelId = levelId};
    const std::shared_ptr<LevelConfig> level = ReadJson(levelId);
    if (!Write(level, levelId)) return trip;
    trip.converted = true;
    const std::string before = JsonText(level);
    Log::Error("{0}", before);
    const std::optional<std::vector<uint8_t>> bytes = Files::ReadBytes(BytesPath(levelId));
    const std::shared_ptr<LevelConfig> back = bytes ? LevelConfig::LoadLevelConfig(*bytes, levelId) : nullptr;
    if (!back) {
        Log::Error("关卡配置 空：{0}", levelId);
        return trip;
    }
    trip.readBack = true;
    const std::string after = JsonText(back);
    Log::Error("{0}", after);
    // Only what SaveLevelConfig writes is compared; a field that it leaves out could be lost in
    // the binary form and the two would still count as the same.
    trip.same = before == after;
    if (!trip.same) trip.difference = FirstDifference(before, after);
    return trip;
}

// Both ends are included. With 5 to 8 and no file for 7, levels 5 and 6 are converted, 7 is logged
// and 8 is never reached; "finish..." is not logged then, unlike in the test run, which breaks out
// of its loop.
Routine LevelConfigJsonToBytes::StartChangeJsonToBytes(int from, int to, float) {
    for (int level = from; level <= to; ++level) {
        if (!HasJson(level)) {
            Log::Error("关卡配置不存在：{0}", level);
            co_return;
        }
        co_await NextFrame();
        const std::shared_ptr<LevelConfig> config = ReadJson(level);
        co_await NextFrame(2);
        if (!config) {
            Log::Error("Json == unll ：{0} {1}", JsonPath(level), level);
            continue;
        }
        const std::vector<uint8_t> bytes = config->SaveToBytes();
        co_await NextFrame();
        FileU::SaveBytes_To_File(bytes, LevelPathOf(level));
    }
    Log::Error("finish...");
}

Routine LevelConfigJsonToBytes::StartChangeJsonToBytesAll(float) {
    // The ids are listed once before the first wait, so files added during the run are not picked
    // up, and gaps in the numbering do not stop it.
    const std::vector<int> ids = JsonLevelsIn(Os::DataFolder() + "/Configs/Level/");
    co_await NextFrame();
    for (const int level : ids) {
        co_await NextFrame();
        const std::shared_ptr<LevelConfig> config = ReadJson(level);
        co_await NextFrame();
        if (!config) {
            Log::Error("Json == unll ：{0} {1}", JsonPath(level), level);
            continue;
        }
        const std::vector<uint8_t> bytes = config->SaveToBytes();
        co_await NextFrame();
        FileU::SaveBytes_To_File(bytes, LevelPathOf(level));
    }
    Log::Error("finish...");
}

// A level whose JSON gives none, or whose written file reads back as none, is logged and passed by: the run goes on.
Routine LevelConfigJsonToBytes::StartChangeJsonToBytesTest(int from, int to, float, std::vector<RoundTrip>* results) {
    co_await NextFrame();
    for (int level = from; level <= to; ++level) {
        if (!HasJson(level)) {
            Log::Error("关卡配置不存在：{0}", level);
            break;
        }
        co_await NextFrame();
        RoundTrip trip = TryRoundTrip(level);
        // The run lasts many frames, so the caller's vector must live until it ends; null means
        // that only the log tells the outcome.
        if (results) results->push_back(std::move(trip));
    }
    Log::Error("finish...");
}

void LevelConfigJsonToBytes::StartChangeJsonToBytesAllChoosed(bool) {
    // The source is a folder beside the project's assets: "/work/Assets" becomes
    // "/work/Tool/ExcelTool/策划资源上传/关卡/". The results go under "Res/Configs/Level" in the data
    // folder, not where BytesPath points.
    const std::string folder = Strings::Replace(Os::DataFolder(), "Assets", "Tool/ExcelTool/策划资源上传/关卡") + "/";
    const std::vector<int> ids = JsonLevelsIn(folder);
    for (size_t i = 0; i < ids.size() && i < kMostChosen; ++i) {
        const std::string path = Format("{0}{1}.json", folder, ids[i]);
        const std::optional<std::string> text = Files::Read(path);
        // A file that cannot be read, text that is not JSON and JSON that gives no level all end
        // as a null level and share one log line.
        const std::optional<Value> json = text ? Json::Parse(*text) : std::nullopt;
        const std::shared_ptr<LevelConfig> level = json ? LevelConfig::LoadLevelConfig(*json, ids[i]) : nullptr;
        if (!level) {
            Log::Error("Json == unll ：{0} {1}", path, ids[i]);
            continue;
        }
        Files::Write(Format("{0}/Res/Configs/Level/{1}.txt", Os::DataFolder(), ids[i]), level->SaveToBytes());
    }
    Log::Error("finish...");
}

void LevelConfigJsonToBytes::CheckMapConfigJsonError() {
    for (int level = 1; level <= kCheckedLevels; ++level) {
        try {
            // The try stands inside the loop, so a level whose content throws is logged and the
            // next one is still checked.
            if (!ReadJson(level)) Log::Error("关卡配置 空：{0}", level);
        } catch (const std::exception& error) {
            Log::Error("关卡配置 内容错误：{0} {1}", level, error.what());
        }
    }
    Log::Error("finish...");
}

void LevelConfigJsonToBytes::CheckMapConfigBytesError() {
    for (int level = 1; level <= kCheckedLevels; ++level) {
        try {
            // The id is captured by value, so the message names the right level whenever the bytes
            // arrive; they are tested before they are dereferenced.
            FileU::LoadBytes_From_File(LevelPathOf(level), Unowned([level](const FileBytes& bytes) {
                                           if (!bytes || !LevelConfig::LoadLevelConfig(*bytes, level))
                                               Log::Error("关卡配置 空：{0}", level);
                                       }));
        } catch (const std::exception& error) {
            Log::Error("关卡配置 内容错误：{0} {1}", level, error.what());
        }
    }
    Log::Error("finish...");
}
