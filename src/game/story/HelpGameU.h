// Questions about the decoration story.
#pragma once

namespace HelpGameU {

// Whether the guide to decorating is due.
bool HasNewUserHelpGameGuide();

}
