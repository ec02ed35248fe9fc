// A board bigger than one screen: separator lines every screen, and on every cell the number of the screen that
// holds it.
#pragma once

namespace EditorBigChessBoardU {

inline constexpr char kLinePath[] = "Assets/Res/Prefabs/LevelEditor/Line";
inline constexpr char kNumberPath[] = "Assets/Res/Prefabs/LevelEditor/ChessScreenNumber";

bool IsBigChessBoard();
void InitBigChessBoradLine();
// A cell under several screens shows the last of them in the level's list.
void UpdateChessScreenNumber();
void SetChessScreenNumberEnable(bool enable);

} // namespace EditorBigChessBoardU
