// The install's secret, met by every trouble of its row and cut as a file can be cut, and then the save lost: the game
// comes back from the cloud copy at its level, and never says that the cloud stopped taking the save.
#include "lab/DataFolderWalk.h"

#include "engine/core/Enum.h"
#include "engine/storage/Files.h"
#include "game/level/cache/LevelCacheData.h"

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

namespace {

constexpr const char* kSecret = "services/credential";

PlayedFolder& Played() {
    static PlayedFolder played = DataFolderWalk::Play(Files::CreateTemporaryFolder());
    return played;
}

struct SecretTrouble {
    std::string name;
    std::function<void(const std::string& folder)> give;
};

// Every trouble that the walk gives a file, and the secret emptied and cut to half of what it held.
std::vector<SecretTrouble> Troubles() {
    std::vector<SecretTrouble> troubles;
    for (const FileTrouble trouble : EnumValues<FileTrouble>())
        troubles.push_back({EnumName(trouble), [trouble](const std::string& folder) {
                                DataFolderWalk::Give(folder, {kSecret, trouble});
                            }});
    troubles.push_back({"Emptied", [](const std::string& folder) { Files::Write(folder + "/" + kSecret, ""); }});
    troubles.push_back({"CutShort", [](const std::string& folder) {
                            const std::string secret = Files::Read(folder + "/" + kSecret).value_or("");
                            ASSERT_FALSE(secret.empty()) << "the played game keeps a secret";
                            Files::Write(folder + "/" + kSecret, secret.substr(0, secret.size() / 2));
                        }});
    return troubles;
}

class InstallSecret : public testing::TestWithParam<SecretTrouble> {};

} // namespace

TEST_P(InstallSecret, LeavesTheCloudCopyToBringBackASaveLostLater) {
    const std::string folder = DataFolderWalk::CopyOf(Played());
    // At home, where the player is told what became of the cloud copy: the played game was killed in a level.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == LevelCacheData::kFileName) std::filesystem::remove(entry.path());
    GetParam().give(folder);
    const WalkStart first = DataFolderWalk::StartInAChild(folder, true);
    EXPECT_TRUE(first.playable) << first.failure;
    EXPECT_THAT(first.told, testing::Not(testing::Contains("Cloud save stopped")));
    EXPECT_EQ(first.level, Played().level);

    DataFolderWalk::Give(folder, {"prefs.db", FileTrouble::Missing});
    const WalkStart second = DataFolderWalk::StartInAChild(folder, false);
    EXPECT_THAT(second.told, testing::Contains("Save restored")) << second.failure;
    EXPECT_EQ(second.level, Played().level) << "begun anew while the cloud store holds the copy";
    EXPECT_EQ(second.coins, Played().coins);
    Files::RemoveFolder(folder);
}

INSTANTIATE_TEST_SUITE_P(Troubles, InstallSecret, testing::ValuesIn(Troubles()),
                         [](const testing::TestParamInfo<SecretTrouble>& info) { return info.param.name; });
