// What a window's opening decodes on the main thread because its preload did not bring it. A window counts from the
// frame that asks for it to a second after it appeared, as the bench's opening row counts it: a blocking load in those
// frames that has to decode stalls the frame for the whole decode, where the preload would have had it decoded on the
// workers before the window was made.
#pragma once

#include <string>
#include <vector>

namespace OpeningLoads {

// From now on, for as long as the game runs in this process.
void Watch();
void Stop();
// "KEY: PATH (decoding A, B)", the window's key and the path loaded, once each, in the order met.
std::vector<std::string> Found();

}
