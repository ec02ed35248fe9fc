/*
 * Converts between JSON text, Value trees and typed memory described by a ValueType. Reader turns
 * text into a Value; PrintCompact writes one back, while the indented form goes through ToTree and
 * the nlohmann library. ToValue and FromValue carry data between a Value and memory, and call
 * themselves through the record, list and map helpers for nested parts. In a lenient read those
 * helpers share the thread's `lenient` state, where parts that do not fit are listed instead of
 * failing the read.
 */
#include "engine/core/Json.h"

#include "engine/core/Strings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using JsonTree = nlohmann::ordered_json;
using FieldKind = ValueType::Kind;

constexpr int kMaxJsonDepth = 64;

// Eight bytes at a time: whether any of them is below 0x20, a quote, a backslash, or (with `isAsciiOnly`) past
// ASCII. Texts are scanned this way for the few bytes that need more than a copy.
constexpr uint64_t kOnes = 0x0101010101010101ULL;
// The top bit of each byte, which in UTF-8 is set in just the bytes that are not ASCII.
constexpr uint64_t kHighs = 0x8080808080808080ULL;
// Copied with memcpy, since the place need not be aligned. The caller makes sure that eight bytes
// are left from `at`.
uint64_t EightAt(std::string_view text, size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
}
// Taking 1 from a zero byte borrows into its top bit, and `~word` leaves out bytes that had that
// bit already. A borrow can mark the byte above a zero wrongly, but only when there is a zero, so
// the answer for the whole word is exact.
bool HasZero(uint64_t word) { return ((word - kOnes) & ~word & kHighs) != 0; }
bool HasSpecial(uint64_t word, bool isAsciiOnly) {
    // The same trick with 0x20 in place of 1 finds control characters.
    const bool below = ((word - kOnes * 0x20) & ~word & kHighs) != 0;
    // The exclusive or turns a byte equal to the character into zero, which HasZero then finds.
    return below || HasZero(word ^ (kOnes * '"')) || HasZero(word ^ (kOnes * '\\')) ||
           (isAsciiOnly && (word & kHighs) != 0);
}

JsonTree ToTree(const Value& value) {
    JsonTree tree;
    switch (value.GetKind()) {
    case Value::Kind::Null: break;
    case Value::Kind::Bool: return value.AsBool();
    case Value::Kind::Integer: return value.AsInteger();
    case Value::Kind::Unsigned: return *Strings::ParseUint64(ToText(value));
    case Value::Kind::Real: return value.AsDouble();
    case Value::Kind::Text: return value.AsText();
    case Value::Kind::List:
        tree = JsonTree::array();
        for (const Value& item : value.AsList()) tree.push_back(ToTree(item));
        break;
    case Value::Kind::Map:
        tree = JsonTree::object();
        // The ordered tree keeps members in the order they are added, so the indented form lists
        // them in the same order as the compact one.
        for (const auto& [key, member] : value.AsMap()) tree[key] = ToTree(member);
        break;
    }
    return tree;
}

// The length of the well-formed UTF-8 sequence that starts the text, or 0: no overlong forms, no surrogates,
// nothing past U+10FFFF.
size_t Utf8Length(std::string_view text) {
    // The text must not be empty, since the lead byte is read without a check.
    const auto byte = [&](size_t offset) { return uint8_t(text[offset]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80, high = 0xBF; // the bounds of the second byte
    // 0xC0 and 0xC1 are left out as leads: they could only spell ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Below 0xA0 the sequence would spell a point under U+0800, which fits in two bytes.
        if (lead == 0xE0) low = 0xA0;
        // From 0xA0 on, the sequence would spell a surrogate, U+D800 to U+DFFF.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Below 0x90 the point would lie under U+10000 and fit in three bytes.
        if (lead == 0xF0) low = 0x90;
        // The bytes F4 8F BF BF are U+10FFFF, the last point there is.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length is compared first, so that a sequence cut off by the end of the text is refused
    // before its missing bytes are read.
    if (length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (size_t next = 2; next < length; ++next) {
        if (byte(next) < 0x80 || byte(next) > 0xBF) return 0;
    }
    return length;
}

bool IsUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        // Eight ASCII bytes are passed at once. A word with any other byte is taken character by
        // character below, and the fast path is tried again after each one.
        if (at + 8 <= text.size() && (EightAt(text, at) & kHighs) == 0) {
            at += 8;
            continue;
        }
        if (uint8_t(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const size_t length = Utf8Length(text.substr(at));
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void PrintText(std::string& out, std::string_view text) {
    // Broken UTF-8 is mended as the tree's writer mends it, so that the text is the same either way.
    if (!IsUtf8(text)) {
        // The library's dump of a single text brings its own quotes, so nothing is added around
        // it. The replace handler puts U+FFFD where the bytes are broken; the default one would
        // throw.
        out += JsonTree(std::string(text)).dump(-1, ' ', false, JsonTree::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Runs of characters that need no escape go in whole: most texts are nothing else.
    for (size_t at = 0; at < text.size();) {
        // Bytes past ASCII count as plain here, since the check above has already found the text
        // well-formed.
        size_t plain = at;
        while (plain + 8 <= text.size() && !HasSpecial(EightAt(text, plain), false)) plain += 8;
        // Finds the exact byte within the word that stopped the loop above, and covers the last
        // few bytes that do not fill a word.
        while (plain < text.size() && uint8_t(text[plain]) >= 0x20 && text[plain] != '"' && text[plain] != '\\')
            ++plain;
        out.append(text.data() + at, plain - at);
        if (plain == text.size()) break;
        const char c = text[plain];
        at = plain + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: // another control character
            out += "\\u00";
            out += kHex[uint8_t(c) >> 4];
            out += kHex[uint8_t(c) & 0xF];
        }
    }
    out += '"';
}

// The compact form, written straight from the value: the same text as the tree's writer gives, without building the
// tree first (the server prints every answer it sends).
void PrintCompact(std::string& out, const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Null: out += "null"; return;
    case Value::Kind::Bool: out += value.AsBool() ? "true" : "false"; return;
    case Value::Kind::Integer: out += std::to_string(value.AsInteger()); return;
    case Value::Kind::Unsigned: out += ToText(value); return;
    // The library prints the number so that both forms agree: 1.0 keeps its ".0", and a number
    // that is not finite becomes null.
    case Value::Kind::Real: out += JsonTree(value.AsDouble()).dump(); return;
    case Value::Kind::Text: PrintText(out, value.AsText()); return;
    case Value::Kind::List: {
        out += '[';
        bool isFirst = true;
        for (const Value& item : value.AsList()) {
            // Puts a comma before every item but the first: the exchange answers true just once.
            if (!std::exchange(isFirst, false)) out += ',';
            PrintCompact(out, item);
        }
        out += ']';
        return;
    }
    case Value::Kind::Map: {
        out += '{';
        bool isFirst = true;
        for (const auto& [key, member] : value.AsMap()) {
            if (!std::exchange(isFirst, false)) out += ',';
            PrintText(out, key);
            out += ':';
            PrintCompact(out, member);
        }
        out += '}';
        return;
    }
    }
}

// Going through text keeps a float's short form: 0.1f is written as 0.1.
Value ScalarToValue(const ValueType& type, const void* source) {
    const std::string text = type.Print(source);
    switch (type.GetKind()) {
    case FieldKind::Bool: return *static_cast<const bool*>(source);
    case FieldKind::Real: return Strings::ParseDouble(text).value_or(0);
    case FieldKind::Enum:
        // An enum with names is written as its number, read from the source as an int. One without
        // names goes on to the integer case, which works from the printed text.
        if (type.Names()) return *static_cast<const int*>(source);
        [[fallthrough]];
    case FieldKind::Integer:
        // The sign chooses the parser, so that an unsigned number past the signed range, such as
        // 18446744073709551615, keeps its value.
        return text.starts_with('-') ? Value(*Strings::ParseInt64(text)) : Value(*Strings::ParseUint64(text));
    default: return text;
    }
}

bool ScalarFromValue(const ValueType& type, void* target, const Value& value) {
    if (value.IsList() || value.IsMap()) return false;
    // Null empties a text but does not fit any other scalar.
    if (value.IsNull()) return type.GetKind() == FieldKind::Text && type.Parse(target, "");
    // "3.0" is a fine integer.
    const bool isReal = value.GetKind() == Value::Kind::Real;
    // The plain number format drops an empty fraction, so 3.0 reaches Parse as "3", while 2.5
    // arrives as "2.5" and is left for the type to take or refuse.
    return type.Parse(target, isReal ? FormatNumber(value.AsDouble()) : ToText(value));
}

// Reads JSON text straight into a value, as strictly as the standard asks: a key repeated keeps its first place and
// its last value, a whole number is a signed or unsigned integer while it fits and a real past that, and an element
// inside more than kMaxJsonDepth lists and maps ends the read. Written for the server, which reads every request and
// every stored leaf: the general parser's lexer was a seventh of a wire thread's time.
class Reader {
public:
    // Without `beyondReach`, a number too large for a double fails the whole read. With it, the
    // number's text is added to that list and the read goes on. The reader borrows the text and
    // keeps its place in it, so one reader serves one Read.
    explicit Reader(std::string_view text, std::vector<std::string>* beyondReach = nullptr)
        : text(text), beyondReach(beyondReach) {
        // A byte order mark before the text is let through.
        if (text.starts_with("\xEF\xBB\xBF")) at = 3;
    }

    std::optional<Value> Read() {
        Value value;
        if (!ReadValue(value, 0)) return std::nullopt;
        SkipSpace();
        // Anything but white space after the value fails the read, so two values in a row are
        // refused.
        if (at != text.size()) return std::nullopt;
        return value;
    }

private:
    void SkipSpace() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }
    // Moves on only when the word matches. Near the end substr gives a shorter piece, which simply
    // compares unequal.
    bool Takes(std::string_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    bool ReadValue(Value& value, int depth) {
        // The outermost value has depth 0, so a value inside 64 containers is read and one inside
        // 65 is not. This bounds the recursion, and so the stack, whatever the text holds.
        if (depth > kMaxJsonDepth) return false;
        SkipSpace();
        if (at == text.size()) return false;
        switch (text[at]) {
        case '{': return ReadMap(value, depth);
        case '[': return ReadList(value, depth);
        case '"': {
            std::string read;
            if (!ReadText(read)) return false;
            value = Value(std::move(read));
            return true;
        }
        // The value is set before the word is checked. That does no harm, because a false answer
        // here fails the whole read and the value is dropped.
        case 't': value = Value(true); return Takes("true");
        case 'f': value = Value(false); return Takes("false");
        case 'n': value = Value(); return Takes("null");
        default: return ReadNumber(value);
        }
    }

    bool ReadList(Value& value, int depth) {
        ++at;
        value = Value(ValueList());
        // Points into `value`, which must not be assigned again while the items are being read.
        ValueList& list = value.AsList();
        SkipSpace();
        if (at < text.size() && text[at] == ']') {
            ++at;
            return true;
        }
        for (;;) {
            // The item is read in place, at the end of the list. After a comma a value has to
            // follow, so "[1,]" fails: the bracket is not the start of a number.
            if (!ReadValue(list.emplace_back(), depth + 1)) return false;
            SkipSpace();
            if (at == text.size()) return false;
            // The step past the character happens in this test, which is why the next one looks
            // back by one.
            if (text[at++] == ']') return true;
            if (text[at - 1] != ',') return false;
        }
    }

    bool ReadMap(Value& value, int depth) {
        ++at;
        value = Value(ValueMap());
        ValueMap& map = value.AsMap();
        SkipSpace();
        if (at < text.size() && text[at] == '}') {
            ++at;
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string key;
            // A quote is demanded after a comma as well, so a comma before the closing brace is
            // refused.
            if (at == text.size() || text[at] != '"' || !ReadText(key)) return false;
            SkipSpace();
            if (at == text.size() || text[at++] != ':') return false;
            // For a repeated key this is the member read earlier. ReadValue assigns it anew, null
            // included, so nothing of the earlier value is left in it.
            if (!ReadValue(map[key], depth + 1)) return false;
            SkipSpace();
            if (at == text.size()) return false;
            if (text[at++] == '}') return true;
            if (text[at - 1] != ',') return false;
        }
    }

    // Four hexadecimal digits after "\u".
    bool ReadHex(uint32_t& unit) {
        // `at` is never past the end here, so the subtraction cannot wrap.
        if (text.size() - at < 4) return false;
        unit = 0;
        for (int digit = 0; digit < 4; ++digit) {
            const char c = text[at++];
            // Each digit moves the earlier ones up by four bits: "00e9" ends as 0xE9.
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= uint32_t(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Splits the point into groups of six bits, lowest in the last byte: U+00E9 gives 0xC0 | 3 and
    // 0x80 | 0x29, the bytes C3 A9. It does not check for surrogates or for points past U+10FFFF;
    // ReadText lets neither through.
    static void AddUtf8(std::string& out, uint32_t point) {
        if (point < 0x80) {
            out += char(point);
        } else if (point < 0x800) {
            out += char(0xC0 | (point >> 6));
            out += char(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += char(0xE0 | (point >> 12));
            out += char(0x80 | ((point >> 6) & 0x3F));
            out += char(0x80 | (point & 0x3F));
        } else {
            out += char(0xF0 | (point >> 18));
            out += char(0x80 | ((point >> 12) & 0x3F));
            out += char(0x80 | ((point >> 6) & 0x3F));
            out += char(0x80 | (point & 0x3F));
        }
    }

    // From the opening quote to past the closing one: well-formed UTF-8 with no control character, and escapes.
    bool ReadText(std::string& out) {
        ++at;
        for (;;) {
            // Unlike in PrintText, bytes past ASCII stop the run too, because they have not been
            // checked yet and go through Utf8Length below.
            size_t plain = at;
            while (plain + 8 <= text.size() && !HasSpecial(EightAt(text, plain), true)) plain += 8;
            while (plain < text.size() && uint8_t(text[plain]) >= 0x20 && uint8_t(text[plain]) < 0x80 &&
                   text[plain] != '"' && text[plain] != '\\')
                ++plain;
            out.append(text.data() + at, plain - at);
            at = plain;
            // The text ended before its closing quote.
            if (at == text.size()) return false;
            const auto c = uint8_t(text[at]);
            if (c == '"') {
                ++at;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t length = Utf8Length(text.substr(at));
                if (length == 0) return false;
                // A well-formed sequence is copied as it is, in one piece, and the scan for plain
                // characters starts again after it.
                out.append(text.data() + at, length);
                at += length;
                continue;
            }
            // An escape.
            if (++at == text.size()) return false;
            switch (text[at++]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t unit = 0;
                if (!ReadHex(unit)) return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF) return false; // a second half with no first
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    uint32_t low = 0;
                    // A first half must be followed at once by an escaped second half; alone it
                    // stands for no character.
                    if (!Takes("\\u") || !ReadHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AddUtf8(out, unit);
                break;
            }
            default: return false;
            }
        }
    }

    // Walks over the number by JSON's own grammar before converting it, because from_chars alone
    // would also take forms that JSON does not have, such as "01" or "1.".
    bool ReadNumber(Value& value) {
        const size_t first = at;
        const auto isDigit = [&](size_t index) {
            return index < text.size() && text[index] >= '0' && text[index] <= '9';
        };
        if (at < text.size() && text[at] == '-') ++at;
        if (!isDigit(at)) return false;
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // fails on the 1, where it expects a comma, a bracket or the end.
        if (text[at] == '0')
            ++at;
        else
            while (isDigit(at)) ++at;
        bool isWhole = true;
        if (at < text.size() && text[at] == '.') {
            isWhole = false;
            if (!isDigit(++at)) return false;
            while (isDigit(at)) ++at;
        }
        if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
            // An exponent makes the number a real even when its value is whole, so 1e3 is not read
            // as an integer.
            isWhole = false;
            ++at;
            if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
            if (!isDigit(at)) return false;
            while (isDigit(at)) ++at;
        }
        const char* begin = text.data() + first;
        const char* end = text.data() + at;
        if (isWhole) {
            if (*begin == '-') {
                int64_t whole = 0;
                if (std::from_chars(begin, end, whole).ec == std::errc()) {
                    value = Value(whole);
                    return true;
                }
            } else {
                // Without a minus the unsigned range applies, so 18446744073709551615 is still an
                // integer, and one more falls through to be read as a real.
                uint64_t whole = 0;
                if (std::from_chars(begin, end, whole).ec == std::errc()) {
                    value = Value(whole);
                    return true;
                }
            }
        }
        // A real, or a whole number too large for an integer. Too large for a real, it is refused; too small, it is 0.
        double real = 0;
        const std::from_chars_result read = std::from_chars(begin, end, real);
        if (read.ec == std::errc::result_out_of_range) {
            // from_chars reports too large and too small alike and leaves `real` unset. strtod
            // tells them apart: infinity for the one, zero or a tiny number for the other. It
            // needs a terminated text, hence the copy.
            real = std::strtod(std::string(begin, end).c_str(), nullptr);
            if (!std::isfinite(real)) {
                if (!beyondReach) return false;
                beyondReach->emplace_back(begin, end);
                // The largest finite number stands in, with the sign kept, so 1e999 becomes about
                // 1.8e308 and the rest of the text can still be read.
                real = std::copysign(std::numeric_limits<double>::max(), real);
            }
        } else if (read.ec != std::errc()) {
            return false;
        }
        value = Value(real);
        return true;
    }

    std::string_view text;
    size_t at = 0;
    std::vector<std::string>* beyondReach = nullptr;
};

// While a lenient read is under way on this thread: where the member being read lies, and what did not fit.
struct LenientRead {
    std::vector<std::string> path;
    std::vector<std::string>* misfits = nullptr;
};

// One for each thread, so that reads on different threads do not mix their paths. While `misfits`
// is null, the read is strict.
thread_local LenientRead lenient;

// Reads one part. In a lenient read a part that does not fit keeps what it held, is named, and counts as read.
bool PartFromValue(std::string_view name, const ValueType& type, void* target, const Value& value) {
    if (!lenient.misfits) return Json::FromValue(type, target, value);
    // Added before going down and taken off after, so that a misfit deeper inside is named by its
    // full path, such as "items.0.count".
    lenient.path.emplace_back(name);
    bool fits = Json::FromValue(type, target, value);
    // A whole number beyond what the member holds becomes the nearest that it holds, and is named all the same.
    std::string misfit = Strings::Join(lenient.path, ".");
    if (!fits && type.GetKind() == FieldKind::Integer &&
        (value.IsInteger() || value.GetKind() == Value::Kind::Unsigned)) {
        const bool below = value.IsInteger() && value.AsInteger() < 0;
        for (const char* bound :
             below ? std::initializer_list<const char*>{"-2147483648", "-9223372036854775808"}
                   : std::initializer_list<const char*>{"2147483647", "4294967295", "9223372036854775807"})
            if (type.Parse(target, bound)) {
                // Named with what it was and what it is, not as a member that kept its default.
                misfit += Format(": {0}, kept as {1}", ToText(value), bound);
                break;
            }
    }
    // Parts within this one have already named themselves and counted as read, so a record is not
    // listed again for a field of its own. It is listed when its value is not a map at all.
    if (!fits) lenient.misfits->push_back(std::move(misfit));
    lenient.path.pop_back();
    return true;
}

bool RecordFromValue(const Class& type, void* target, const ValueMap& members) {
    bool fits = true;
    type.ForEachField(target, [&](BoundField field) {
        // The exact name is tried first, so it wins when the map also holds the name in another
        // case. A field without a member keeps what it held, and a member without a field is
        // passed over.
        auto member = members.find(field->name);
        if (member == members.end()) {
            member = std::ranges::find_if(
                members, [&](const auto& entry) { return Strings::EqualsIgnoringCase(entry.first, field->name); });
        }
        // `&=` does not stop at a failure: the remaining fields are still read, so a strict read
        // that fails can leave the target partly filled.
        if (member != members.end()) fits &= PartFromValue(field->name, field.Type(), field.Address(), member->second);
    });
    return fits;
}

bool ListFromValue(const ValueType& type, void* target, const ValueList& items) {
    type.Clear(target);
    type.Resize(target, items.size());
    // The size is asked for again after the resize, so that no place is touched that the target
    // does not have. Items past it are not read.
    for (size_t i = 0; i < std::min(items.size(), type.Size(target)); ++i) {
        if (!PartFromValue(std::to_string(i), *type.Element(), type.At(target, i), items[i])) return false;
    }
    return true;
}

bool MapFromValue(const ValueType& type, void* target, const ValueMap& members) {
    type.Clear(target);
    // In a strict read, all_of stops at the first member that does not fit, and members before it
    // stay in the target.
    return std::ranges::all_of(members, [&](const auto& member) {
        // Null means that the target gives no place for this key. A strict read fails on that; a
        // lenient one names the key and goes on with the next.
        void* slot = type.Insert(target, member.first);
        if (!slot && lenient.misfits) lenient.misfits->push_back(Strings::Join(lenient.path, ".") + "." + member.first);
        return (!slot && lenient.misfits) ||
               (slot && PartFromValue(member.first, *type.Element(), slot, member.second));
    });
}

}

namespace Json {

std::optional<Value> Parse(std::string_view text) { return Reader(text).Read(); }

// Numbers too large for a double are added to `beyondReach` as they were written. The list is not
// cleared first, so it can gather them over several texts.
std::optional<Value> Parse(std::string_view text, std::vector<std::string>& beyondReach) {
    return Reader(text, &beyondReach).Read();
}

void PrintInto(std::string& out, const Value& value) { PrintCompact(out, value); }

void PrintTextInto(std::string& out, std::string_view text) { PrintText(out, text); }

std::string Print(const Value& value, bool indented) {
    // Two spaces a level. The replace handler mends broken UTF-8, as PrintText does, where the
    // library would otherwise throw.
    if (indented) return ToTree(value).dump(2, ' ', false, JsonTree::error_handler_t::replace);
    std::string text;
    PrintCompact(text, value);
    return text;
}

// Tells whether printing would lose anything: a number that is not finite would come out as null,
// and broken UTF-8 would be replaced. One such part, however deep, makes the whole value answer
// false.
bool PrintsAsItStands(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Real: return std::isfinite(value.AsDouble());
    case Value::Kind::Text: return IsUtf8(value.AsText());
    case Value::Kind::List:
        for (const Value& item : value.AsList()) {
            if (!PrintsAsItStands(item)) return false;
        }
        return true;
    case Value::Kind::Map: return PrintsAsItStands(value.AsMap());
    default: return true;
    }
}

bool PrintsAsItStands(const ValueMap& members) {
    for (const auto& [key, member] : members) {
        // Keys are printed as texts too, so they have to pass the same check.
        if (!IsUtf8(key) || !PrintsAsItStands(member)) return false;
    }
    return true;
}

Value ToValue(const ValueType& type, const void* source) {
    if (type.IsScalar()) return ScalarToValue(type, source);
    // The calls that walk a record, map or nullable take a pointer that is not const; here they
    // serve for reading.
    void* readOnly = const_cast<void*>(source);
    ValueMap members;
    ValueList items;
    switch (type.GetKind()) {
    case FieldKind::Record:
        type.RecordClass()->ForEachField(
            readOnly, [&](BoundField field) { members[field->name] = ToValue(field.Type(), field.Address()); });
        return members;
    case FieldKind::Map:
        type.ForEachEntry(readOnly,
                          [&](std::string key, void* item) { members[key] = ToValue(*type.Element(), item); });
        return members;
    case FieldKind::List:
        for (size_t i = 0; i < type.Size(source); ++i) items.push_back(ToValue(*type.Element(), type.At(readOnly, i)));
        return items;
    // An empty nullable becomes null. A full one is written as what it holds, with nothing around
    // it to mark it as nullable.
    case FieldKind::Nullable: return type.Held(readOnly) ? ToValue(*type.Element(), type.Held(readOnly)) : Value();
    default: Fail("{0} cannot be written as JSON", type.TypeId().name());
    }
}

bool FromValueLeniently(const ValueType& type, void* target, const Value& value, std::vector<std::string>& misfits) {
    // Starts with an empty path and keeps the state of a lenient read already under way on this
    // thread, which is put back below.
    const LenientRead outer = std::exchange(lenient, {.misfits = &misfits});
    // Parts that do not fit are listed and count as read, so false here means that the outermost
    // value itself did not fit. That one is not in the list.
    const bool fits = FromValue(type, target, value);
    lenient = outer;
    return fits;
}

bool FromValue(const ValueType& type, void* target, const Value& value) {
    if (type.IsScalar()) return ScalarFromValue(type, target, value);
    // Null clears whatever is not a scalar, so a list or map given as null counts as read and does
    // not fail.
    if (value.IsNull()) {
        type.Clear(target);
        return true;
    }
    switch (type.GetKind()) {
    case FieldKind::Record: return value.IsMap() && RecordFromValue(*type.RecordClass(), target, value.AsMap());
    case FieldKind::Map: return value.IsMap() && MapFromValue(type, target, value.AsMap());
    case FieldKind::List: return value.IsList() && ListFromValue(type, target, value.AsList());
    // Null was dealt with above, so a place is made only when there is a value to read into it. If
    // that value then does not fit, the place made for it stays.
    case FieldKind::Nullable: return FromValue(*type.Element(), type.Emplace(target), value);
    default: return false;
    }
}

}
