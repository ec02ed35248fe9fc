// Repairs older saves whose first scene is complete.
#pragma once

namespace HelpGameNewTempFixedData {

void FixedData();

}
