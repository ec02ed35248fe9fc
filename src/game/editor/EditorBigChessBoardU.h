// A board bigger than one screen: separator lines every screen, and on every cell the number of the screen that
// holds it.
#pragma once

#include <vector>

#include "game/editor/LEMgr.h"
#include "game/level/data/LevelTarget.h"

class ButtonEx;
class Dropdown;
class TextInput;

namespace EditorBigChessBoardU {

inline constexpr char kLinePath[] = "Assets/Res/Prefabs/LevelEditor/Line";
inline constexpr char kNumberPath[] = "Assets/Res/Prefabs/LevelEditor/ChessScreenNumber";

bool IsBigChessBoard();
void InitBigChessBoradLine();
// A cell under several screens shows the last of them in the level's list.
void UpdateChessScreenNumber();
void SetChessScreenNumberEnable(bool enable);

} // namespace EditorBigChessBoardU

// Three goal rows of a big board, each a kind (none, collect, clear, spread), what it counts and how many. The rows
// edit the level's own list of goals.
class BigChessBoardLevelGoalConfigPanel : public EditorConfigPanel {
public:
    std::vector<Ref<Dropdown>> goalTypeDropdownList; // option i is goal type i
    std::vector<Ref<ButtonEx>> collectTypeSelectBtnList;
    std::vector<Ref<TextInput>> elementCollectNumInputFieldList;
    Ref<ButtonEx> backBtn;
    Ref<Node> collectTypeSelectOpt; // carries the collect-type sheet

    // Takes the level's goals and fills the rows from them.
    void Init(const Payload& payload) override;
    void Init(LevelTargetConfig& levelTargetConfig);
    void initGoal();
    void hideNoUseInputUI(int index);
    static int getDropdownIndexByGoalType(LevelTargetType targetType);

    const std::vector<LevelTarget>& Goals() const { return *levelGoalList; }

protected:
    void OnStart() override;

private:
    void addGoalEvent();
    void OnGoalTypeChosen(int index, int option);
    void ShowCollectIcon(int index, LevelCollectType type);
    // The row's goal, the list grown with empty goals up to it.
    LevelTarget& GoalAt(int index);
    int Rows() const { return int(goalTypeDropdownList.size()); }

    std::vector<LevelTarget> ownGoals; // until a level's are taken
    std::vector<LevelTarget>* levelGoalList = &ownGoals;

    COMPONENT(BigChessBoardLevelGoalConfigPanel, EditorConfigPanel);
};
