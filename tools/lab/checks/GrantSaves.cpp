// A grant saved in another frame than what earns it: the game commits its save once a frame, so a kill between the
// two frames keeps one without the other (a claim marked and never paid, or paid and claimable again). Two roads lead
// there in the code. A routine that writes a record, waits (`co_await`) and grants after the wait, or grants and
// saves only after a wait; and a body run later (a lambda handed to a delayed call, a tween, a callback) that grants
// without writing anything itself while the member that made it wrote a record before. A grant in the same stretch
// as a record's write, with no wait between them, is saved with it.
#include "lab/ContentCheck.h"
#include "lab/checks/CodeScan.h"

#include "engine/core/Fault.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace grant_saves {

// What gives the player something.
const std::regex kGrant(R"(\b(PickReward|PickIapProduct|GrantCoins|AddLife|AddItemCount)\s*\()");
// What writes a record to the save: a record's or a value's save, a setter of the player's values or the
// preferences, a claim noted.
const std::regex kWrite(
    R"(\b(SaveData|Save[A-Z]\w*|saveCounter|RecordClaim|PlayerData::Set[A-Z]\w*|PrefsU::Set[A-Z]\w*|Set\w+\([^;]*,\s*true\s*\))\s*\(?)");

bool Holds(std::string_view text, const std::regex& what) { return std::regex_search(text.begin(), text.end(), what); }

int LineAt(std::string_view code, size_t at) {
    return 1 + int(std::count(code.begin(), code.begin() + ptrdiff_t(at), '\n'));
}

// The bodies of the lambdas in `code` between `from` and `to`: where each opens and ends.
std::vector<std::pair<size_t, size_t>> Lambdas(const std::string& code, size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t at = from; at < to; ++at) {
        if (code[at] != '[') continue;
        size_t before = at;
        while (before > from && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
        if (before > from && std::string_view("(,={;:").find(code[before - 1]) == std::string_view::npos) continue;
        size_t close = code.find(']', at);
        if (close == std::string::npos || close > to) continue;
        size_t next = close + 1;
        const auto skipSpaces = [&] {
            while (next < to && std::isspace(static_cast<unsigned char>(code[next]))) ++next;
        };
        skipSpaces();
        if (next < to && code[next] == '(') next = CodeScan::ClosingParenthesis(code, next) + 1;
        skipSpaces();
        if (code.compare(next, 7, "mutable") == 0) next += 7;
        skipSpaces();
        if (code.compare(next, 2, "->") == 0) next = code.find('{', next);
        if (next >= to || code[next] != '{') continue;
        found.emplace_back(next, ContentCheck::BlockEnd(code, next));
    }
    return found;
}

}

std::vector<ContentCheck::PlayerTextFault> ContentCheck::GrantsApartFromTheirSaves(std::string_view source) {
    using namespace grant_saves;
    const std::string code = WithoutComments(source, TextsKept::Nothing);
    MemberBodies bodies;
    AddMemberBodies(code, bodies);
    std::vector<PlayerTextFault> faults;
    for (const auto& [owner, members] : bodies) {
        for (const MemberBody& body : members) {
            if (body.method.empty()) continue;
            const size_t open = code.find(body.text);
            if (open == std::string::npos) continue;
            const size_t end = open + body.text.size();
            const std::vector<std::pair<size_t, size_t>> lambdas = Lambdas(code, open, end);
            const auto inLambda = [&](size_t at) {
                return std::ranges::any_of(lambdas, [at](const auto& l) { return at > l.first && at < l.second; });
            };
            // A routine's stretches between its waits, leaving out what its lambdas hold.
            if (body.head.find("Routine") != std::string::npos) {
                std::vector<size_t> cuts{open};
                for (size_t at = code.find("co_await", open); at < end; at = code.find("co_await", at + 1))
                    if (!inLambda(at)) cuts.push_back(at);
                cuts.push_back(end);
                std::vector<bool> writes, grants;
                std::vector<size_t> grantAt;
                for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                    std::string stretch = code.substr(cuts[i], cuts[i + 1] - cuts[i]);
                    for (const auto& [from, to] : lambdas)
                        for (size_t k = std::max(from, cuts[i]); k < std::min(to, cuts[i + 1]); ++k)
                            stretch[k - cuts[i]] = ' ';
                    writes.push_back(Holds(stretch, kWrite));
                    std::smatch grant;
                    grants.push_back(std::regex_search(stretch, grant, kGrant));
                    grantAt.push_back(grants.back() ? cuts[i] + size_t(grant.position(0)) : 0);
                }
                for (size_t i = 0; i < grants.size(); ++i) {
                    if (!grants[i] || writes[i]) continue;
                    const bool before = std::any_of(writes.begin(), writes.begin() + ptrdiff_t(i), std::identity{});
                    const bool after = std::any_of(writes.begin() + ptrdiff_t(i) + 1, writes.end(), std::identity{});
                    if (!before && !after) continue;
                    faults.push_back(
                        {LineAt(code, grantAt[i]), owner + "::" + body.method + " grants " +
                                                       (before ? "after a wait that follows the save of what earns it"
                                                               : "and saves what earns it only after a wait")});
                }
            }
            // A later body that grants and writes nothing, made by a member that wrote before it.
            for (const auto& [from, to] : lambdas) {
                const std::string_view inside(code.data() + from, to - from);
                std::cmatch grant;
                if (!std::regex_search(inside.begin(), inside.end(), grant, kGrant) || Holds(inside, kWrite)) continue;
                std::string before = code.substr(open, from - open);
                for (const auto& [f, t] : lambdas)
                    for (size_t k = f; k < std::min(t, from); ++k) before[k - open] = ' ';
                if (!Holds(before, kWrite)) continue;
                faults.push_back(
                    {LineAt(code, from + size_t(grant.position(0))),
                     owner + "::" + body.method + " grants in a body run later, apart from the save it made before"});
            }
        }
    }
    std::ranges::sort(faults, {}, &PlayerTextFault::line);
    return faults;
}

CONTENT_CHECK(GrantSaves) {
    const auto files = ContentCheck::GameSources();
    if (!files) return;
    for (const std::filesystem::path& file : *files) {
        const std::string path = file.generic_string();
        if (path.find("/debug/") != std::string::npos) continue; // the developer's tools grant as they are told
        for (const ContentCheck::PlayerTextFault& fault :
             ContentCheck::GrantsApartFromTheirSaves(Files::Read(file.string()).value_or("")))
            Fault("{0}:{1}: {2}", path, fault.line, fault.what);
    }
}
