/*
 * Renders patterns with placeholders. FormatList walks the pattern, picks an argument for a
 * placeholder and appends what FormatArg::Print gives for it. Print sends decimal formats through
 * Digits, which holds the sign, whole part and fraction apart so that padding, grouping and
 * trimming can work on one part before Text joins them. Texts, and numbers with an empty or
 * unknown format, go through PrintPlain.
 */
#include "engine/core/Format.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

namespace {

// A number split for printing: "-", "1234", "50".
struct Digits {
    bool negative = false;
    std::string whole;
    std::string fraction;

    // Also used to split a picture: "#,##0.00" gives the whole part "#,##0" and the fraction "00".
    explicit Digits(std::string_view printed) : negative(printed.starts_with('-')) {
        printed.remove_prefix(negative);
        const size_t point = printed.find('.');
        whole = printed.substr(0, point);
        if (point != printed.npos) fraction = printed.substr(point + 1);
    }

    // The min keeps the unsigned subtraction from wrapping when the whole part is already wider
    // than asked.
    void PadWhole(size_t width) { whole.insert(0, width - std::min(width, whole.size()), '0'); }
    void Group() {
        // Goes from right to left, so an insertion does not shift the places still to come:
        // "1234567" becomes "1234,567", then "1,234,567".
        for (int at = int(whole.size()) - 3; at > 0; at -= 3) whole.insert(at, ",");
    }
    void TrimFraction(size_t keep) {
        while (fraction.size() > keep && fraction.back() == '0') fraction.pop_back();
    }
    std::string Text() const {
        const std::string text = fraction.empty() ? whole : whole + "." + fraction;
        // The sign is dropped when no digit but 0 is left, so -0.001 with F2 is "0.00".
        return negative && text.find_first_of("123456789") != text.npos ? "-" + text : text;
    }
};

}

std::string FormatArg::PrintPlain() const {
    switch (kind) {
    case Kind::Text: return std::string(text);
    case Kind::OwnedText: return owned;
    case Kind::Signed: return names ? names->Name(int(integer)) : std::to_string(integer);
    case Kind::Unsigned: return std::to_string(uint64_t(integer));
    // Back to float first: the shortest form of the widened double would show 0.1f as
    // 0.10000000149011612.
    case Kind::Float: return fmt::format("{}", float(real));
    case Kind::Double: return fmt::format("{}", real);
    }
    return {};
}

std::string FormatArg::Print(std::string_view numberFormat) const {
    if (numberFormat.empty() || kind == Kind::Text || kind == Kind::OwnedText) return PrintPlain();

    const auto withDecimals = [this](size_t decimals) {
        if (kind == Kind::Float || kind == Kind::Double) return Digits(fmt::format("{:.{}f}", real, decimals));
        // A signed value skips PrintPlain here, which would give a named enum's name instead of
        // its digits.
        Digits digits(kind == Kind::Signed ? std::to_string(integer) : PrintPlain());
        digits.fraction.assign(decimals, '0');
        return digits;
    };
    const auto precision = [&](int fallback) {
        return size_t(std::clamp(Strings::ParseInt(numberFormat.substr(1)).value_or(fallback), 0, 99));
    };

    switch (numberFormat.front()) {
    case 'X': return fmt::format("{:0{}X}", uint64_t(integer), precision(1));
    case 'x': return fmt::format("{:0{}x}", uint64_t(integer), precision(1));
    case 'F':
    case 'f': return withDecimals(precision(2)).Text();
    case 'D':
    case 'd': {
        Digits digits = withDecimals(0);
        digits.PadWhole(precision(0));
        return digits.Text();
    }
    case 'N':
    case 'n': {
        Digits digits = withDecimals(precision(2));
        digits.Group();
        return digits.Text();
    }
    case '0':
    case '#': {
        const Digits picture(numberFormat);
        Digits digits = withDecimals(picture.fraction.size());
        // With "0.0##", 1.5 is printed as "1.500" and trimmed down to at least one decimal, "1.5".
        digits.TrimFraction(std::ranges::count(picture.fraction, '0'));
        // Padding comes before grouping, so that "0,000" turns 12 into "0012" and then "0,012".
        digits.PadWhole(std::ranges::count(picture.whole, '0'));
        if (Strings::Contains(picture.whole, ",")) digits.Group();
        return digits.Text();
    }
    default: return PrintPlain();
    }
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string result;
    int nextIndex = 0;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        if ((c == '{' || c == '}') && at + 1 < pattern.size() && pattern[at + 1] == c) {
            // Takes the first brace here; the loop's own step passes the second.
            result += pattern[at++];
            continue;
        }
        const size_t close = c == '{' ? pattern.find('}', at) : pattern.npos;
        if (close == pattern.npos) {
            result += c;
            continue;
        }
        const std::string_view inside = pattern.substr(at + 1, close - at - 1);
        const size_t colon = inside.find(':');
        const std::string_view indexText = inside.substr(0, colon);
        const int index = indexText.empty() ? nextIndex++ : Strings::ParseInt(indexText).value_or(-1);
        if (index < 0 || index >= int(args.size())) {
            // Just the brace is added. The rest follows as ordinary characters, which leaves the
            // placeholder as written.
            result += c;
            continue;
        }
        result += args.begin()[index].Print(colon == inside.npos ? "" : inside.substr(colon + 1));
        at = close;
    }
    return result;
}
