/*
 * Expands short text notations, with Nesting as the one notion of brackets beneath Split and
 * ClosingBracket. List cuts text at commas and unrolls ranges, and the functions for alternatives
 * and loops build on it. Substitute hands each name or braced sum to ValueOf, which tries the
 * variables first and then Evaluate, a recursive descent through Calculator. Evaluate returns
 * nothing for text that is not a sum, where Number and ValueOf throw. No state outlives a call.
 */
#include "bake/Notation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace Notation {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

bool IsNameLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The three kinds of bracket share one depth and are not matched against each other, so "(a]"
// counts as closed.
int Nesting(char c) {
    if (c == '(' || c == '{' || c == '[') return 1;
    return c == ')' || c == '}' || c == ']' ? -1 : 0;
}

// The number must fill the whole text: "3x", " 3", blank text and values too large for an int give
// nothing.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Appends the members of "Name1..4" or "1..4"; false when the item is not a range.
bool AppendRange(std::string_view item, std::vector<std::string>& items) {
    const size_t dots = item.find("..");
    if (dots == kNowhere) return false;
    const auto first = WholeNumber(item.substr(0, dots));
    const auto last = WholeNumber(item.substr(dots + 2));
    if (!first || !last) return false;
    // A leading zero sets the width from the digits of the first number: "08..11" gives 08, 09,
    // 10, 11. Otherwise width 1 adds no padding.
    const size_t width = item[0] == '0' ? dots : 1;
    // Ranges may run down: "3..1" gives 3, 2, 1. The loop stops one step past the last number, so
    // that one is included and "5..5" gives a single 5.
    const int step = *first <= *last ? 1 : -1;
    for (int n = *first; n != *last + step; n += step) items.push_back(fmt::format("{:0{}}", n, width));
    return true;
}

struct Alternatives {
    size_t open, close;
    std::vector<std::string> items;
};

// Braces around a single item, such as the {0} of a format text, and ${sums} are not alternatives.
std::optional<Alternatives> NextAlternatives(std::string_view text, size_t from) {
    // After a brace that is passed over, the search goes on just inside it, so the list in "{x
    // {a,b}}" is still found. A single item counts only if List changed it, as with "{1..1}".
    for (size_t open = text.find('{', from); open != kNowhere; open = text.find('{', open + 1)) {
        if (open > 0 && text[open - 1] == '$') continue;
        const size_t close = ClosingBracket(text, open);
        const std::string_view inside = text.substr(open + 1, close - open - 1);
        auto items = List(inside);
        if (items.size() > 1 || (items.size() == 1 && items[0] != Trim(inside))) {
            return Alternatives{open, close, std::move(items)};
        }
    }
    return std::nullopt;
}

// Each level of precedence is a method: Sum calls Product, which calls Factor, so 2+3*4 adds 2 and
// 12. A mistake becomes NAN, which every operation passes on, and Result turns it into nothing.
class Calculator {
public:
    Calculator(std::string_view sum, const Variables& variables) : rest(sum), variables(variables) {}

    std::optional<double> Result() {
        const double value = Sum();
        SkipBlanks();
        // Text left over, as in "2 3", means that it was no sum. The finite check also rejects a
        // division by zero.
        return rest.empty() && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }

private:
    void SkipBlanks() {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
    }

    bool Take(char c) {
        SkipBlanks();
        if (!rest.starts_with(c)) return false;
        rest.remove_prefix(1);
        return true;
    }

    double Sum() {
        double value = Product();
        while (true) {
            if (Take('+'))
                value += Product();
            else if (Take('-'))
                value -= Product();
            else
                return value;
        }
    }

    double Product() {
        double value = Factor();
        while (true) {
            if (Take('*'))
                value *= Factor();
            else if (Take('/'))
                value /= Factor();
            else if (Take('%'))
                value = std::fmod(value, Factor());
            else
                return value;
        }
    }

    double Factor() {
        // The sign binds tighter than any operator and may repeat. Take has skipped the blanks by
        // now, so rest[0] below is the first letter of the operand.
        if (Take('-')) return -Factor();
        if (Take('(')) return Bracketed();
        double value = NAN;
        if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest[0])) != 0) return Named();
        // On failure from_chars leaves the value at NAN.
        rest.remove_prefix(std::from_chars(rest.data(), rest.data() + rest.size(), value).ptr - rest.data());
        return value;
    }

    // The caller has already taken the opening bracket.
    double Bracketed() {
        const double value = Sum();
        return Take(')') ? value : NAN;
    }

    double Named() {
        const std::string_view name(rest.begin(), std::ranges::find_if_not(rest, IsNameLetter));
        rest.remove_prefix(name.size());
        if (name == "floor" && Take('(')) return std::floor(Bracketed());
        const auto found = variables.find(name);
        // The variable's text is evaluated as a sum of its own, without any variables. With a =
        // "1+2", a*2 is therefore 6, and a value that names another variable gives NAN.
        return found == variables.end() ? NAN : Evaluate(found->second).value_or(NAN);
    }

    std::string_view rest;
    const Variables& variables;
};

// A variable's text is used as it stands, so with i = "01" ${i} gives 01, while ${i*1} is
// calculated and gives 1.
std::string ValueOf(std::string_view name, const Variables& variables) {
    if (const auto found = variables.find(name); found != variables.end()) return found->second;
    if (const auto value = Evaluate(name, variables)) return fmt::format("{:.10g}", *value);
    throw std::runtime_error(fmt::format("'{}' is neither a variable nor a sum of variables", name));
}

// Counts the letters to insert, remove or change, ignoring case. One row is reused: row[j] is the
// distance from the letters of a read so far to the first j letters of b, and diagonal keeps the
// previous row's value at j - 1.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const char letter : a) {
        size_t diagonal = row[0]++;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = diagonal + (std::tolower(letter) == std::tolower(b[j - 1]) ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({change, row[j] + 1, row[j - 1] + 1});
        }
    }
    return row.back();
}

} // namespace

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == kNowhere) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    int depth = 0;
    size_t start = 0;
    // Runs one past the end so that the last piece is closed too, whatever the depth.
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size()) depth += Nesting(text[at]);
        if (at < text.size() && (text[at] != separator || depth > 0)) continue;
        std::string piece = Trim(text.substr(start, at - start));
        // Runs of blanks separate only once, but "a,,b" keeps its empty middle piece.
        if (separator != ' ' || !piece.empty()) pieces.push_back(std::move(piece));
        start = at + 1;
    }
    if (pieces.size() == 1 && pieces[0].empty()) pieces.clear();
    return pieces;
}

// `open` must point at an opening bracket; at any other letter the depth is 0 at once and `open`
// itself comes back.
size_t ClosingBracket(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        depth += Nesting(text[at]);
        if (depth == 0) return at;
    }
    throw std::runtime_error(fmt::format("'{}' is never closed", text.substr(open, 30)));
}

std::vector<std::string> List(std::string_view text) {
    std::vector<std::string> items;
    for (std::string& item : Split(text, ',')) {
        if (!AppendRange(item, items)) items.push_back(std::move(item));
    }
    return items;
}

size_t CountAlternatives(std::string_view text) {
    size_t count = 0;
    for (auto list = NextAlternatives(text, 0); list; list = NextAlternatives(text, list->close)) {
        if (count != 0 && count != list->items.size()) {
            throw std::runtime_error(fmt::format(
                "lists in braces are taken in step, but one has {} items and another {}", count, list->items.size()));
        }
        count = list->items.size();
    }
    return count;
}

// The index counts from 0 and must be below CountAlternatives. With index 1, "a{x,y}b{1..2}" gives
// "ayb2". Picked items are not searched again, so a list nested in one stays as text.
std::string PickAlternative(std::string_view text, size_t index) {
    std::string picked;
    size_t done = 0;
    for (auto list = NextAlternatives(text, 0); list; list = NextAlternatives(text, done)) {
        picked.append(text.substr(done, list->open - done)).append(list->items.at(index));
        done = list->close + 1;
    }
    return picked.append(text.substr(done));
}

std::vector<Variables> Rounds(std::string_view loop) {
    std::vector<Variables> rounds;
    // A count is cut to a whole number, and a negative one gives no rounds. A loop with "=" is
    // never a sum, so it takes the other branch.
    if (const auto count = Evaluate(loop))
        rounds.resize(static_cast<size_t>(std::max(0.0, *count)));
    else {
        for (const std::string& part : Split(loop, ';')) {
            const size_t equals = part.find('=');
            if (equals == kNowhere) throw std::runtime_error(fmt::format("expected name=list, not '{}'", part));
            const auto items = List(part.substr(equals + 1));
            if (rounds.empty()) rounds.resize(items.size());
            if (rounds.size() != items.size()) throw std::runtime_error("the lists of a loop differ in length");
            for (size_t n = 0; n < items.size(); ++n) rounds[n][Trim(part.substr(0, equals))] = items[n];
        }
    }
    // emplace leaves an `i` that the loop has set itself.
    for (size_t n = 0; n < rounds.size(); ++n) rounds[n].emplace("i", std::to_string(n + 1));
    return rounds;
}

std::string Substitute(std::string_view text, const Variables& variables) {
    std::string result;
    // The text shrinks from the front and values go straight to the result, so a "$" inside a
    // value is not expanded again.
    for (size_t dollar = text.find('$'); dollar != kNowhere; dollar = text.find('$')) {
        result.append(text.substr(0, dollar));
        text.remove_prefix(dollar + 1);
        size_t length = 0;
        if (text.starts_with('{')) {
            length = ClosingBracket(text, 0) + 1;
            result += ValueOf(text.substr(1, length - 2), variables);
        } else if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) != 0) {
            // Takes the longest name: "$i_a" asks for i_a, and "${i}_a" for i.
            length = std::ranges::find_if_not(text, IsNameLetter) - text.begin();
            result += ValueOf(text.substr(0, length), variables);
        } else {
            length = text.starts_with('$') ? 1 : 0;
            result += '$';
        }
        text.remove_prefix(length);
    }
    return result.append(text);
}

std::optional<double> Evaluate(std::string_view sum, const Variables& variables) {
    return Calculator(sum, variables).Result();
}

double Number(std::string_view sum, const Variables& variables) {
    if (const auto value = Evaluate(sum, variables)) return *value;
    throw std::runtime_error(fmt::format("'{}' is not a number", sum));
}

std::string Suggestion(std::string_view name, const std::vector<std::string>& known) {
    constexpr size_t kMostSuggestions = 5;
    std::vector<std::pair<size_t, std::string>> close;
    for (const std::string& candidate : known) {
        const size_t distance = EditDistance(name, candidate);
        const bool contains = name.size() > 2 && candidate.find(name) != kNowhere;
        // A longer name tolerates more edits: 8 letters allow 1 + 8 / 4 = 3. A candidate that
        // contains the name qualifies at any distance, which is divided by 8 to sort it near the
        // front.
        if (contains || distance <= 1 + name.size() / 4)
            close.emplace_back(contains ? distance / 8 : distance, candidate);
    }
    std::ranges::sort(close);
    std::string names;
    for (size_t n = 0; n < std::min(close.size(), kMostSuggestions); ++n)
        names += (n > 0 ? ", " : "") + close[n].second;
    return names.empty() ? "" : fmt::format(" (did you mean {}?)", names);
}

} // namespace Notation
