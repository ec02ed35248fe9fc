/*
 * Turns the text of a request into a checked Request, or into a BadRequest that says what is
 * wrong, and prints the answers, errors and events that go back. Read takes the id first, then the
 * operation and its token, and lets ReadArguments fetch what that operation needs through Fields.
 * The helpers throw Malformed at the first fault and Read catches it, so a malformed request
 * reaches the caller as a value. Nothing is kept between calls.
 */
#include "server/wire/Messages.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"

namespace {

struct Malformed {
    std::string error;
};

// Holds a reference to the parsed map and must not outlive it; in Read both live until the return.
class Fields {
public:
    explicit Fields(const ValueMap& message) : message(message) {}

    const Value& Member(std::string_view name, Value::Kind kind) const {
        const Value* found = message.Find(name);
        if (!found || found->GetKind() != kind)
            throw Malformed{Format("\"{0}\" is missing or of the wrong kind", name)};
        return *found;
    }
    std::string Text(std::string_view name, size_t maxBytes) const {
        const std::string& text = Member(name, Value::Kind::Text).AsText();
        if (text.size() > maxBytes) throw Malformed{Format("\"{0}\" is too long", name)};
        return text;
    }
    std::optional<std::string> OptionalText(std::string_view name, size_t maxBytes) const {
        // Absent and null both mean no value; a member of another kind than text still throws in
        // Text.
        if (!message.contains(name) || message.at(name).IsNull()) return std::nullopt;
        return Text(name, maxBytes);
    }
    int64_t Integer(std::string_view name, int64_t least, int64_t most) const {
        const int64_t number = Member(name, Value::Kind::Integer).AsInteger();
        // Both ends are allowed, and callers rely on the range when they narrow the result: 0 to
        // 99 fits an int.
        if (number < least || number > most) throw Malformed{Format("\"{0}\" is out of range", name)};
        return number;
    }
    // The root ("", as the game's link names it) only where `isRootAllowed`: an update of children whose keys are
    // paths, each judged on its own place. Anywhere else an empty path is as malformed as an empty segment.
    DbPath Path(bool isRootAllowed = false) const {
        const std::string text = Text("path", Messages::kMaxPathBytes);
        if (isRootAllowed && text.empty()) return DbPath();
        const DbPath path(text);
        if (!path.IsValid()) throw Malformed{"invalid path"};
        return path;
    }

private:
    const ValueMap& message;
};

void ReadArguments(const Fields& fields, Request& request) {
    // The operations without a path return from here; the rest break out and read theirs below.
    switch (request.op) {
    case Op::Session:
        request.credential = fields.Text("credential", Messages::kMaxTokenBytes);
        request.account = fields.Text("account", Messages::kMaxFieldBytes);
        return;
    case Op::Accounts: request.provider = int(fields.Integer("provider", 0, 99)); return;
    case Op::SignIn:
        request.provider = int(fields.Integer("provider", 0, 99));
        request.user = fields.Text("user", Messages::kMaxFieldBytes);
        return;
    case Op::Saves: return;
    case Op::Stop: request.sub = fields.Integer("sub", 1, INT64_MAX); return;
    default: break;
    }
    request.path = fields.Path(request.op == Op::UpdateChildren);
    switch (request.op) {
    case Op::CommitDocument: {
        const auto kind = Wire::WriteNamed(fields.Text("write", Messages::kMaxFieldBytes));
        if (!kind) throw Malformed{"no such write"};
        request.write.kind = *kind;
        if (*kind == DocumentWrite::Kind::MergeAll || *kind == DocumentWrite::Kind::MergeFields)
            request.write.fields = fields.Member("fields", Value::Kind::Map).AsMap();
        request.revision = fields.OptionalText("revision", Messages::kMaxTokenBytes);
        return;
    }
    case Op::ListenDocument:
    case Op::ListenCollection:
    case Op::ListenNode: request.sub = fields.Integer("sub", 1, INT64_MAX); return;
    case Op::FindByPrefix:
        request.field = fields.Text("field", Messages::kMaxFieldBytes);
        request.prefix = fields.Text("prefix", Messages::kMaxFieldBytes);
        request.count = int(fields.Integer("limit", 0, Messages::kMaxPrefixResults));
        return;
    case Op::GetLast: request.count = int(fields.Integer("count", 0, Messages::kMaxLastChildren)); return;
    case Op::UpdateChildren: request.children = fields.Member("children", Value::Kind::Map).AsMap(); return;
    default: return;
    }
}

// The longest path of a leaf that writing `value` at a place of `placeBytes` would keep: every key of a map adds
// itself and its "/".
size_t LongestLeafPath(size_t placeBytes, const Value& value) {
    // Anything but a map is a leaf, and an empty map counts as its own place. With placeBytes 5,
    // {"a": {"bcd": 1}} gives 5 + 1 + 1 = 7 for the inner map, then 7 + 1 + 3 = 11.
    if (!value.IsMap()) return placeBytes;
    size_t longest = placeBytes;
    for (const auto& [key, child] : value.AsMap())
        longest = std::max(longest, LongestLeafPath(placeBytes + 1 + key.size(), child));
    return longest;
}

// A node write keeps its leaves by their paths, each at most as long as a path a request may name.
void RequireShortLeaves(const Request& request) {
    size_t longest = 0;
    if (request.op == Op::CommitNode) longest = LongestLeafPath(request.path.Text().size(), request.value);
    if (request.op == Op::UpdateChildren) {
        // A child's key may itself be a path; its slashes are already in key.size(), so only the
        // one that joins it to the parent is added.
        for (const auto& [key, value] : request.children)
            longest = std::max(longest, LongestLeafPath(request.path.Text().size() + 1 + key.size(), value));
    }
    if (longest > Messages::kMaxPathBytes)
        throw Malformed{Format("a key's path may hold at most {0} bytes", Messages::kMaxPathBytes)};
}

}

namespace Messages {

std::variant<Request, BadRequest> Read(std::string_view text) {
    const std::optional<Value> parsed = Json::Parse(text);
    // No id could be read, so 0 stands in its place: a valid id is at least 1.
    if (!parsed || !parsed->IsMap()) return BadRequest{0, "a request is a JSON object"};
    const ValueMap& message = parsed->AsMap();
    const Fields fields(message);
    Request request;
    // The id has a try of its own: a failure here answers with 0, while a later one can name the
    // request it belongs to.
    try {
        request.id = fields.Integer("id", 1, INT64_MAX);
    } catch (const Malformed& malformed) {
        return BadRequest{0, malformed.error};
    }
    try {
        const auto op = Wire::OpNamed(fields.Text("op", kMaxFieldBytes));
        if (!op) throw Malformed{"no such operation"};
        request.op = *op;
        if (request.op != Op::Session) request.token = fields.Text("token", kMaxTokenBytes);
        // Read apart because the value may be of any kind, which Member cannot ask for: a null
        // that is present is accepted, and only a missing value fails.
        if (request.op == Op::CommitNode) {
            const Value* value = message.Find("value");
            if (!value) throw Malformed{"\"value\" is missing"};
            request.value = *value;
            request.path = fields.Path();
            request.revision = fields.OptionalText("revision", kMaxTokenBytes);
            RequireShortLeaves(request);
            return request;
        }
        ReadArguments(fields, request);
        // Needs both the path and the children, so it comes after the arguments.
        RequireShortLeaves(request);
        return request;
    } catch (const Malformed& malformed) {
        return BadRequest{request.id, malformed.error};
    }
}

std::string Answer(int64_t id, const Value& result) { return Json::Print(ValueMap{{"id", id}, {"ok", result}}); }

// A false "refused" is left out rather than written.
std::string Error(int64_t id, std::string_view error, bool refused) {
    ValueMap answer{{"id", id}, {"error", error}};
    if (refused) answer["refused"] = true;
    return Json::Print(answer);
}

// Outgoing::AppendTo writes these same keys by hand, so a change of shape has to be made in both.
std::string Event(int64_t sub, int64_t sequence, const Value& result) {
    return Json::Print(ValueMap{{"sub", sub}, {"seq", sequence}, {"ok", result}});
}

// Pastes the result in as it is, neither parsed nor escaped, so it must already be valid JSON: id
// 7 with [1,2] gives {"id":7,"ok":[1,2]}.
std::string PrintedAnswer(int64_t id, std::string_view result) {
    std::string text = R"({"id":)" + std::to_string(id) + R"(,"ok":)";
    text.reserve(text.size() + result.size() + 1);
    return text.append(result) + '}';
}

std::string ListenerError(int64_t sub, std::string_view error, bool refused) {
    ValueMap event{{"sub", sub}, {"error", error}};
    if (refused) event["refused"] = true;
    return Json::Print(event);
}

}
