// Writes the templates of the GM panels from their tables: every control a panel's handlers name, in its group,
// in the kit's look. The content holds the result; a test keeps the two alike.
#pragma once

#include <string>

namespace GMPanelTemplates {

std::string Xml();

}
