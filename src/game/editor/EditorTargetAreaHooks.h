// The producers' target cells show on the board only while the row that edits them is shown.
#pragma once

namespace EditorTargetAreaHooks {

void BedsideTable(bool shown);
void TopHat(bool shown);
void SnowCannon(bool shown);
void LampGenerator(bool shown);

} // namespace EditorTargetAreaHooks
