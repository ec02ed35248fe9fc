// The one repair of generation 3's saved run after the update that moved its item ids 12 to 53 up by one, to make
// room for a new item: the board's ids, the ids held in its stores and the handbook's bare states.
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/events/ActivityMgr.h"
#include "game/player/ActivityData.h"
#include "game/player/PlayerData.h"

#include <cctype>

namespace {

constexpr int kMovedFirst = 12, kMovedLast = 53;

int Moved(int id) { return id >= kMovedFirst && id <= kMovedLast ? id + 1 : id; }

// Every run of digits in the text, renumbered.
std::string MoveDigitRuns(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view run = text.substr(i, end - i);
        const std::optional<int> id = Strings::ParseInt(run);
        out += id ? std::to_string(Moved(*id)) : std::string(run);
        i = end;
    }
    return out;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

}

void ActivityMgr::RecoverMerge3Data() {
    ActivityData& data = PlayerData::GetActivityData();
    Log::Info("Merge3RecoverData  Merge3ShowScore before :{0}", data.Merge3ShowScore);
    std::vector<std::string> cells = Strings::Split(data.Merge3ShowScore, '|');
    for (std::string& cell : cells) {
        std::vector<std::string> parts = Strings::Split(cell, '_');
        const std::optional<int> id = parts.empty() ? std::nullopt : Strings::ParseInt(parts[0]);
        if (!id) {
            cell.clear();
            continue;
        }
        parts[0] = std::to_string(Moved(*id));
        cell = Join(parts, '_');
    }
    data.Merge3ShowScore = Join(cells, '|');
    Log::Info("Merge3RecoverData  Merge3ShowScore after :{0}", data.Merge3ShowScore);

    Log::Info("Merge3RecoverData  Merge3SaveID before :{0}", data.Merge3SaveID);
    std::vector<std::string> stores = Strings::Split(data.Merge3SaveID, '|');
    for (std::string& entry : stores) {
        const std::vector<std::string> parts = Strings::Split(entry, '_');
        if (parts.size() < 2) continue;
        entry = parts[0] + '_' + MoveDigitRuns(parts[1]);
    }
    data.Merge3SaveID = Join(stores, '|');
    Log::Info("Merge3RecoverData  Merge3SaveID after :{0}", data.Merge3SaveID);

    Log::Info("Merge3RecoverData  Merge3Handbook before :{0}", data.Merge3Handbook);
    std::vector<std::string> states = Strings::Split(data.Merge3Handbook, '_');
    if (states.size() >= 12 && states.size() <= 32)
        if (const std::optional<int> state = Strings::ParseInt(states[11]))
            states.insert(states.begin() + 11, *state >= 1 ? "1" : "0");
    data.Merge3Handbook = Join(states, '_');
    Log::Info("Merge3RecoverData  Merge3Handbook after :{0}", data.Merge3Handbook);
    // The level mark follows its item: level 12 is the item that moved to 13.
    if (data.Merge3ShowLevel == 12) data.Merge3ShowLevel = 13;
    data.SaveData();
}
