/*
 * Refills a table from a file, where a GameError costs one row but running out of data ends the
 * read and keeps the rows stored so far.
 */
#include "game/config/BaseCFG.h"

#include "game/core/DebugEx.h"

BaseCFG::ReadResult BaseCFG::Read(TableFile::Bytes file) {
    Clear();
    ReadResult result;
    TableFile::Reader reader(file);
    try {
        result.declared = reader.ReadInt();
        for (int row = 0; row < result.declared; ++row) {
            try {
                ReadRow(reader);
                // Reached only if the row was stored: 10 declared rows with one bad give 9, which
                // ReadIfIntact refuses.
                ++result.stored;
            } catch (const GameError& error) {
                DebugEx::LogError(error);
            }
        }
    } catch (const std::out_of_range& endOfData) {
        DebugEx::LogError(endOfData);
        result.isCutShort = true;
    }
    return result;
}
