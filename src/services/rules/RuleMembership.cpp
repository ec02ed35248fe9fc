// What no single field shows: which team a player is in, whose name a mate may not take, and how often a player may
// ask their team for lives and cards, found from what the store remembers beside the records themselves.
#include "services/rules/RuleParts.h"

#include "engine/core/Strings.h"
#include "engine/core/Time.h"

#include <unordered_map>

namespace RuleParts {

namespace {

// The team a player last joined or left, as the team documents' writes tell it: each change takes the next number,
// whose drawer is the team's id, or "0" for none.
std::string MembershipOf(const std::string& key) { return Rules::kKeptDrawers + key; }

// A letter drawn like a Latin one (a Cyrillic or Greek letter, a Latin letter with a mark), folded to that Latin
// letter in lower case; any other letter in lower case where it has one.
char32_t Folded(char32_t c) {
    static const std::unordered_map<char32_t, char32_t> kFolds = [] {
        struct Group {
            std::u32string_view letters;
            char to;
        };
        const Group groups[] = {
            {U"ÀÁÂÃÄÅàáâãäåĀāĂăĄąАаΑα", 'a'},
            {U"ВвΒβ", 'b'},
            {U"ÇçĆćĈĉĊċČčСс", 'c'},
            {U"ĎďĐđÐðԁ", 'd'},
            {U"ÈÉÊËèéêëĒēĔĕĖėĘęĚěЕеЁёΕε", 'e'},
            {U"ĜĝĞğĠġĢģ", 'g'},
            {U"ĤĥĦħНнΗ", 'h'},
            {U"ÌÍÎÏìíîïĨĩĪīĬĭĮįİıІіЇїΙι", 'i'},
            {U"ĴĵЈј", 'j'},
            {U"ĶķКкΚκ", 'k'},
            {U"ĹĺĻļĽľĿŀŁł", 'l'},
            {U"МмΜ", 'm'},
            {U"ÑñŃńŅņŇňŉΝη", 'n'},
            {U"ÒÓÔÕÖØòóôõöøŌōŎŏŐőОоΟο", 'o'},
            {U"РрΡρ", 'p'},
            {U"ԛ", 'q'},
            {U"ŔŕŖŗŘř", 'r'},
            {U"ŚśŜŝŞşŠšЅѕß", 's'},
            {U"ŢţŤťŦŧТтΤτ", 't'},
            {U"ÙÚÛÜùúûüŨũŪūŬŭŮůŰűŲųυμ", 'u'},
            {U"ν", 'v'},
            {U"Ŵŵԝω", 'w'},
            {U"ХхΧχ", 'x'},
            {U"ÝýÿŶŷŸУуΥ", 'y'},
            {U"ŹźŻżŽžΖ", 'z'},
        };
        std::unordered_map<char32_t, char32_t> folds;
        for (const Group& group : groups) {
            for (const char32_t letter : group.letters) folds[letter] = char32_t(group.to);
        }
        return folds;
    }();
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if (const auto found = kFolds.find(c); found != kFolds.end()) return found->second;
    // The rest of the Cyrillic and Greek capitals, by their small letters.
    if ((c >= 0x410 && c <= 0x42F) || (c >= 0x391 && c <= 0x3AB)) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool IsMarkOrSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x00A0 || c == 0x00AD || c == 0x034F ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           c == 0x3000 || c == 0xFEFF;
}

}

}

std::string WireNames::NameKey(std::string_view name) {
    std::u32string key;
    for (char32_t c : Strings::DecodeUtf8(name)) {
        if (RuleParts::IsMarkOrSpace(c)) continue;
        // Full-width forms of the Latin letters and digits.
        if (c >= 0xFF01 && c <= 0xFF5E) c = c - 0xFF01 + 0x21;
        key += RuleParts::Folded(c);
    }
    return Strings::EncodeUtf8(key);
}

namespace RuleParts {

void RequireNameFree(const Team& team, const std::string& key, const std::string& name) {
    const std::string wanted = NameKey(name);
    if (wanted.empty()) return;
    for (const auto& [mate, member] : team.Members()) {
        if (mate != key && NameKey(MemberName(member)) == wanted) Refuse("a mate of the team holds that name");
    }
}

std::vector<std::string> TeamsListing(const std::string& key, StoreReader& store) {
    std::vector<std::string> named;
    if (const int64_t byField =
            TeamNamedBy(store.ReadNode(DbPath(WireNames::kUserData).Child(key).Child(WireNames::Record::kTeam)));
        byField > 0)
        named.push_back(std::to_string(byField));
    if (store.RemembersDrawers()) {
        if (const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key))) {
            const std::optional<std::string> team = store.DrawerOf(MembershipOf(key), *last);
            if (team && IsTeamId(*team) && std::ranges::find(named, *team) == named.end()) named.push_back(*team);
        }
    }
    std::erase_if(named, [&](const std::string& id) { return !TeamOf(store, id).Has(key); });
    return named;
}

void RequireInNoOtherTeam(const std::string& key, const std::string& id, StoreReader& store) {
    for (const std::string& other : TeamsListing(key, store)) {
        if (other != id) Refuse("a player is in one team at a time");
    }
}

void NoteMembership(const std::string& key, const std::string& id, StoreReader& store) {
    if (!store.RemembersDrawers()) return;
    const std::optional<int64_t> last = store.LastDrawn(MembershipOf(key));
    if (last && store.DrawerOf(MembershipOf(key), *last) == id) return;
    store.ClaimDrawer(MembershipOf(key), last.value_or(0) + 1, id);
}

}
