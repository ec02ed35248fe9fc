// Patches the loaded tables for players who have the propeller in place of the plane.
#pragma once

namespace PropellerTempConfigSet {

// The icons of the tasks that ask for planes, and the texts.
void ReplaceConfig();
// Puts the propeller's texts under the ids of the plane's.
void ReplaceLanguageConfig();

}
