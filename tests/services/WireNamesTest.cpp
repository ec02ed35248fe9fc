// The strings of the wire stand in services/rules/WireNames.h alone: every string that header holds is searched
// for in the code of the game, the server and the tools that speaks to the databases, and none may be spelled there
// again, whole or as a part of a path.
#include "engine/storage/Files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace {

constexpr const char* kHeader = "src/services/rules/WireNames.h";

// Whether what stands at `at` follows a word or a number.
bool IsWordEnd(const std::string& code, size_t at) {
    return at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
}

// The text with its comments and raw strings blanked, so that what is left of each line is code and plain strings.
std::string CodeOf(std::string_view text) {
    std::string code(text);
    for (size_t at = 0; at < code.size();) {
        if (code.compare(at, 2, "//") == 0) {
            while (at < code.size() && code[at] != '\n') code[at++] = ' ';
        } else if (code.compare(at, 2, "/*") == 0) {
            const size_t end = std::min(code.find("*/", at + 2), code.size() - 2) + 2;
            for (; at < end; ++at)
                if (code[at] != '\n') code[at] = ' ';
        } else if (code.compare(at, 2, "R\"") == 0 && !IsWordEnd(code, at)) {
            // Raw texts are fixtures written whole (a document's JSON), not names spelled in code.
            const size_t open = code.find('(', at);
            const std::string close = ")" + code.substr(at + 2, open - at - 2) + "\"";
            const size_t end = code.find(close, open) + close.size();
            for (; at < end && at < code.size(); ++at)
                if (code[at] != '\n') code[at] = ' ';
        } else if (code[at] == '\'' && !IsWordEnd(code, at)) {
            // A character, which may be a quote (after a digit, a digits' separator).
            at = code.find('\'', at + (code[at + 1] == '\\' ? 3 : 2)) + 1;
        } else if (code[at] == '"') {
            at = code.find('"', at + 1);
            while (at != std::string::npos && code[at - 1] == '\\' && code[at - 2] != '\\') at = code.find('"', at + 1);
            at = at == std::string::npos ? code.size() : at + 1;
        } else {
            ++at;
        }
    }
    return code;
}

struct Spelled {
    std::string text;
    int line = 0;
};

// The plain strings of code, includes apart, and the analytics' names, which are their own (EventMgr's calls).
std::vector<Spelled> StringsOf(const std::string& code) {
    std::vector<Spelled> found;
    int line = 1;
    bool inInclude = false;
    int analyticsDepth = 0;
    for (size_t at = 0; at < code.size(); ++at) {
        if (code[at] == '\n') {
            ++line;
            inInclude = false;
        } else if (code[at] == '#' && code.compare(at, 8, "#include") == 0) {
            inInclude = true;
        } else if (code.compare(at, 10, "EventMgr::") == 0 && analyticsDepth == 0 && !IsWordEnd(code, at)) {
            at = code.find('(', at);
            if (at == std::string::npos) break;
            analyticsDepth = 1;
        } else if (analyticsDepth > 0 && (code[at] == '(' || code[at] == ')')) {
            analyticsDepth += code[at] == '(' ? 1 : -1;
        } else if (code[at] == '\'' && !IsWordEnd(code, at)) {
            at = code.find('\'', at + (code[at + 1] == '\\' ? 3 : 2));
        } else if (code[at] == '"') {
            size_t end = code.find('"', at + 1);
            while (end != std::string::npos && code[end - 1] == '\\' && code[end - 2] != '\\')
                end = code.find('"', end + 1);
            if (end == std::string::npos) break;
            if (!inInclude && analyticsDepth == 0) found.push_back({code.substr(at + 1, end - at - 1), line});
            at = end;
        }
    }
    return found;
}

// Every string the header holds.
std::set<std::string> HeldNames(const std::string& header) {
    std::set<std::string> names;
    for (const Spelled& spelled : StringsOf(CodeOf(header))) names.insert(spelled.text);
    return names;
}

// Whether a file speaks to the databases: it takes the header, the databases', the rules', the jobs' or the accounts'
// interfaces, or the server's.
bool SpeaksTheWire(const std::string& code) {
    for (const char* speaker : {"\"services/rules/", "\"services/database/", "\"services/realtime/",
                                "\"services/documents/", "\"services/jobs/", "\"services/auth/", "\"server/"})
        if (code.find(std::string("#include ") + speaker) != std::string::npos) return true;
    return false;
}

// The words of the server's messages themselves (a request's "path", "count", "limit"...), as the server reads them.
std::set<std::string> MessageWords() {
    std::set<std::string> words;
    const std::string code = CodeOf(Files::Read("src/server/wire/Messages.cpp").value_or(""));
    for (size_t at = code.find("fields."); at != std::string::npos; at = code.find("fields.", at + 1)) {
        const size_t open = code.find("(\"", at);
        if (open == std::string::npos || code.find_first_of(";\n", at) < open) continue;
        words.insert(code.substr(open + 2, code.find('"', open + 2) - open - 2));
    }
    return words;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return std::isdigit(uint8_t(c)) != 0; });
}

// Where `names` are spelled in the code of one file: a string that is one, or a path one of whose parts is one. A
// field's letter, and a name that is also a word of the server's messages, are searched for where the header is
// taken, since other records and the messages have words of their own. A number ("0", the teams' folder) is a value
// everywhere else (no team, a count, a band) and is not searched for.
std::vector<std::string> CopiesIn(const std::string& file, const std::string& text,
                                  const std::set<std::string>& names) {
    static const std::set<std::string> messageWords = MessageWords();
    std::vector<std::string> copies;
    if (!SpeaksTheWire(text)) return copies;
    const bool takesTheHeader = text.find("#include \"services/rules/WireNames.h\"") != std::string::npos ||
                                text.find("#include \"services/rules/RuleParts.h\"") != std::string::npos;
    const auto isName = [&](const std::string& text) {
        if (!names.contains(text) || IsNumber(text)) return false;
        return takesTheHeader || (text.size() > 1 && !messageWords.contains(text));
    };
    for (const Spelled& spelled : StringsOf(CodeOf(text))) {
        bool copied = isName(spelled.text);
        if (!copied && spelled.text.find('/') != std::string::npos) {
            for (size_t begin = 0; begin <= spelled.text.size() && !copied;) {
                const size_t end = std::min(spelled.text.find('/', begin), spelled.text.size());
                const std::string part = spelled.text.substr(begin, end - begin);
                // A name that a number ends ("GroupPlayerNum_" of a band) stands before the number's placeholder.
                const std::string beforeHole = part.substr(0, part.find('{'));
                copied = end > begin && (isName(part) || (beforeHole.ends_with('_') && isName(beforeHole)));
                begin = end + 1;
            }
        }
        if (copied) copies.push_back(file + ":" + std::to_string(spelled.line) + ": \"" + spelled.text + "\"");
    }
    return copies;
}

std::vector<std::string> CodeFiles() {
    std::vector<std::string> files;
    for (const char* root : {"src", "tools", "bench"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string path = entry.path().generic_string();
            if (entry.is_regular_file() && (path.ends_with(".cpp") || path.ends_with(".h")) && path != kHeader)
                files.push_back(path);
        }
    }
    std::ranges::sort(files);
    return files;
}

}

TEST(WireNames, NoStringOfTheWireIsSpelledOutsideItsHeader) {
    const std::string header = Files::Read(kHeader).value_or("");
    const std::set<std::string> names = HeldNames(header);
    ASSERT_GE(names.size(), 40u) << "the strings of " << kHeader;
    std::vector<std::string> copies;
    size_t speakers = 0;
    for (const std::string& file : CodeFiles()) {
        const std::string text = Files::Read(file).value_or("");
        speakers += SpeaksTheWire(text);
        for (std::string& copy : CopiesIn(file, text, names)) copies.push_back(std::move(copy));
    }
    EXPECT_GE(speakers, 20u) << "the files that speak to the databases";
    EXPECT_THAT(copies, testing::IsEmpty()) << "spell these through " << kHeader;
}

// The search finds a copy however it is spelled, and lets through what is no copy.
TEST(WireNames, TheSearchFindsAPlantedCopy) {
    const std::set<std::string> names = HeldNames(Files::Read(kHeader).value_or(""));
    ASSERT_TRUE(names.contains("CardRequestOpCount"));
    ASSERT_TRUE(names.contains("L"));
    ASSERT_TRUE(MessageWords().contains("count")) << "the words of the server's messages";
    const std::string planted = R"cpp(#include "services/realtime/RealtimeDatabase.h"
#include "services/rules/WireNames.h"
const char* counter = "CardRequestOpCount";
DbPath path("TeamData/7/CardRequest"); const char* band = "Rank/{issue}/GroupPlayerNum_{band}";
Value when = request.Member("L");
const Value* drawn = counter.fields.Find("count"); Value none("0");
// "MsgCount" in a comment, "members" in a raw text and an analytics event are no copies:
const char* json = R"({"members":{}})";
EventMgr::RuvEvent2("Team", "K1", Format("{0}", "Request"));
const char quote = '"'; const int64_t day = 86'400; const char* other = "Request OpCount";
)cpp";
    EXPECT_THAT(CopiesIn("Planted.cpp", planted, names),
                testing::ElementsAre("Planted.cpp:3: \"CardRequestOpCount\"",
                                     "Planted.cpp:4: \"TeamData/7/CardRequest\"",
                                     "Planted.cpp:4: \"Rank/{issue}/GroupPlayerNum_{band}\"", "Planted.cpp:5: \"L\"",
                                     "Planted.cpp:6: \"count\""));
    const std::string withoutTheHeader =
        planted.substr(0, planted.find('\n') + 1) + planted.substr(planted.find("const"));
    EXPECT_THAT(CopiesIn("Planted.cpp", withoutTheHeader, names),
                testing::ElementsAre("Planted.cpp:2: \"CardRequestOpCount\"",
                                     "Planted.cpp:3: \"TeamData/7/CardRequest\"",
                                     "Planted.cpp:3: \"Rank/{issue}/GroupPlayerNum_{band}\""))
        << "a letter is another record's where the header is not taken";
    EXPECT_THAT(CopiesIn("Planted.cpp", planted.substr(planted.find("const")), names), testing::IsEmpty())
        << "a file that does not speak to the databases";
}
