// The small notations that picture recipes and templates share: lists, {a,b} alternatives, $variables and sums.
// A mistake throws std::runtime_error; the caller knows the file and line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Notation {

using Variables = std::map<std::string, std::string, std::less<>>;

std::string Trim(std::string_view text);

// The trimmed pieces between the separators that stand outside any brackets. Blank text has no pieces.
std::vector<std::string> Split(std::string_view text, char separator);

// The position of the bracket that closes the one at `open`.
size_t ClosingBracket(std::string_view text, size_t open);

// "a,b,1..3" gives a, b, 1, 2, 3. "01..03" keeps its leading zeros.
std::vector<std::string> List(std::string_view text);

// How many alternatives the {a,b} lists of a text offer; 0 when it has none. They must all be equally long.
size_t CountAlternatives(std::string_view text);

// The text with each {a,b} list replaced by its item at `index`.
std::string PickAlternative(std::string_view text, size_t index);

// "c=red,blue; x=1..2" gives the rounds of a loop, its lists taken in step. "3" is short for "i=1..3".
// Each round also counts itself from 1 in `i`, unless the loop names that variable.
std::vector<Variables> Rounds(std::string_view loop);

// Replaces $name, ${name} and sums such as ${i*100-50}. "$$" is a dollar sign.
std::string Substitute(std::string_view text, const Variables& variables);

// The value of a sum with + - * / % and brackets; nothing when the text is not one.
std::optional<double> Evaluate(std::string_view sum, const Variables& variables = {});

// Like Evaluate, but anything else is a mistake.
double Number(std::string_view sum, const Variables& variables = {});

// " (did you mean 'x'?)" for the closest of the known names, or nothing when none is close.
std::string Suggestion(std::string_view name, const std::vector<std::string>& known);

} // namespace Notation
