// The decoration tasks of each scene. A scene has two ids: its chapter number in story order (the index id), and the
// id of its room (the developer id), which is also the thousands of its task ids.
#pragma once

#include "game/config/RewardConfig.h"
#include "game/config/StoryTables.h"

#include <map>

// Talk rows are no tasks.
ENUM(HelpGameDecorateType, None, Normal, RoleCloth, Besom, Talk, Normal2);

struct HelpGameDecorationConfig {
    int sceneId = 0; // the developer id
    std::vector<const DecorationTaskVo*> helpGameDecorationVoList;
};

class HelpGameConfig {
public:
    // Call after the tables were read.
    void ReloadConfig();

    // Null for a scene without tasks.
    const HelpGameDecorationConfig* getScencefCfgBySceneId(int indexSceneId) const;
    // Both are 1 for an unknown scene.
    static int GetDeveloperSceneIdByIndexSceneId(int indexSceneId);
    static int GetIndexSceneIdByDeveloperSceneId(int developerSceneId);
    // The scene's completion box; empty for an unknown scene.
    static RewardConfigSet getHelpGameRewardConfigset(int indexSceneId);

private:
    std::map<int, HelpGameDecorationConfig> helpGameSceneDecoratrionConfigDic;
};
