// The propeller that a plane special sends across the board.
#pragma once

class FlyPropeller {
public:
    // Stops the loops of every propeller in flight, and forgets their flights and aims.
    static void ClearFlightLoopSounds();
};
