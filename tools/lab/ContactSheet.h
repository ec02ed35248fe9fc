// Many pictures side by side, small.
#pragma once

#include <string>
#include <vector>

// Writes sheet-1.png, sheet-2.png... into the folder, filled row by row, and returns how many.
int WriteContactSheets(const std::vector<std::string>& pictureFiles, const std::string& folder);
