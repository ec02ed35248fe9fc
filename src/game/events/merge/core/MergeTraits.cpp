/*
 * Turns a generation number into its table row, checking the range before indexing: generation 1
 * is row 0.
 */
#include "game/events/merge/core/MergeTraits.h"

#include <stdexcept>
#include <string>

const MergeCore::MergeTraits& MergeCore::TraitsOf(int generation) {
    if (generation < 1 || generation > int(kMergeTraits.size()))
        throw std::out_of_range("there is no merge generation " + std::to_string(generation));
    return kMergeTraits[generation - 1];
}
