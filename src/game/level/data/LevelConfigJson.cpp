// The JSON form of the level tools. It names cells by tile index, and has no keys for the newer kinds of object.
#include "engine/core/Strings.h"
#include "engine/core/Value.h"
#include "game/level/data/LevelSections.h"

namespace LevelFile {
namespace {

// ---- Reading loose values ----

bool Has(const Value& object, std::string_view key) { return object.IsMap() && object.AsMap().contains(key); }

// Text that is not a number reads as 0 and is not refused. Where a wrong code must not slip
// through, CodeOf is used instead.
int IntOf(const Value& value) { return Strings::ParseInt(ToText(value)).value_or(0); }

// `missing` stands in for an absent key alone. With `missing` at -1, an absent key gives -1, but a
// key that holds unreadable text still gives 0.
int IntOf(const Value& object, std::string_view key, int missing = 0) {
    return Has(object, key) ? IntOf(object.Member(key)) : missing;
}

// Answers a reference into `object`, so the object has to outlive it.
const Value& Required(const Value& object, std::string_view key) {
    if (!Has(object, key)) Refuse("'{0}' is missing", key);
    return object.Member(key);
}

const ValueList& ItemsOf(const Value& value) {
    if (!value.IsList()) Refuse("an array is expected, not {0}", ToText(value));
    return value.AsList();
}

// Unlike IntOf, this refuses text it cannot match instead of falling back to 0.
template <NamedEnum E>
E CodeOf(const std::string& text) {
    const std::optional<E> code = ParseEnum<E>(text);
    if (!code) Refuse("'{0}' is not a known code", text);
    return *code;
}

// Tile indices and element indices number the cells differently, so the way leads through row and
// column. A negative answer means that the tile is off the board; JsonTile turns it into a
// refusal.
int CellOfTile(const LevelConfig& level, int tile) {
    return level.GetElementIndex(level.GetTileRow(tile), level.GetTileCol(tile), true);
}

// ---- How the rows of a section look ----

// `read` answers nothing for an entry that is passed over.
struct Codec {
    // The level is passed to both directions because turning a cell into a tile index, and back,
    // depends on the board.
    std::function<Value(const LevelConfig&, const Datum&)> write;
    std::function<std::optional<Datum>(const LevelConfig&, const Value&)> read;
};

Codec JsonNumber() {
    return {[](const LevelConfig&, const Datum& datum) { return Value(datum.number); },
            [](const LevelConfig&, const Value& value) { return IntOf(value); }};
}

// Works in both directions, so the rest of the program sees element indices and the JSON sees tile
// indices.
Codec JsonTile() {
    return {[](const LevelConfig& level, const Datum& cell) { return Value(level.GetTileIndexByElementIndex(cell)); },
            [](const LevelConfig& level, const Value& tile) {
                const int cell = CellOfTile(level, IntOf(tile));
                if (cell < 0) Refuse("tile {0} is off the board", IntOf(tile));
                return cell;
            }};
}

// Builds a codec for a list out of the codec for one item. The lambdas capture `item` by value, so
// it may be a temporary of the caller. On reading, items answered with nothing are dropped, and
// the list can come out shorter than the array.
Codec JsonArray(Codec item) {
    return {[=](const LevelConfig& level, const Datum& list) {
                ValueList values;
                for (const Datum& datum : list.items) values.push_back(item.write(level, datum));
                return Value(values);
            },
            [=](const LevelConfig& level, const Value& values) {
                Datum list;
                for (const Value& value : ItemsOf(values))
                    if (std::optional<Datum> datum = item.read(level, value)) list.items.push_back(*datum);
                return list;
            }};
}

// A row of one column, written without an object round it.
Codec JsonBare(Codec field, bool skipEmpty = false) {
    return {[=](const LevelConfig& level, const Datum& row) { return field.write(level, row.Field(0)); },
            [=](const LevelConfig& level, const Value& value) -> std::optional<Datum> {
                // The answer is used without a test, so `field` must be a codec that answers for
                // whatever it accepts, as JsonTile and JsonArray do.
                const Datum datum = *field.read(level, value);
                // `skipEmpty` is meant for a field that is a list. A plain number has no items
                // either, so with it set each number would be passed over.
                return skipEmpty && datum.items.empty() ? std::nullopt : std::optional(Row(datum));
            }};
}

struct Property {
    // Needed refuses an object without the property. The other two read an absent property as
    // `missing` and differ in writing: IfNotDefault leaves out a value equal to `missing`, Always
    // writes it.
    enum class When { Always, Needed, IfNotDefault };

    std::string_view path; // "name", or "Value.name" inside the object "Value"
    Codec codec = JsonNumber();
    When when = When::Always;
    // This goes through the codec like a value from the file. A property with JsonArray therefore
    // needs an empty ValueList here, since the default 0 would be refused as not being an array.
    Value missing = 0;

    bool IsNested() const { return path.starts_with("Value."); }
    // "Value.type" gives "type". Without a dot, `find` answers npos, and adding 1 wraps round to
    // 0, so the whole path is the name.
    std::string_view Name() const { return path.substr(path.find('.') + 1); }
};

// A property for each column.
Codec JsonObject(std::vector<Property> properties) {
    const auto write = [=](const LevelConfig& level, const Datum& row) {
        ValueMap outer;
        ValueMap inner;
        // Property i belongs to column i of the section, so the properties must stand in the order
        // of the columns. Their names have no part in the matching.
        for (size_t i = 0; i < properties.size(); ++i) {
            const Property& property = properties[i];
            const Value value = property.codec.write(level, row.Field(i));
            if (property.when != Property::When::IfNotDefault || value != property.missing)
                (property.IsNested() ? inner : outer)[property.Name()] = value;
        }
        // The object "Value" is left out when none of its properties was written.
        if (!inner.empty()) outer["Value"] = inner;
        return Value(outer);
    };
    const auto read = [=](const LevelConfig& level, const Value& object) {
        Datum row;
        for (const Property& property : properties) {
            // One nested property is enough to make "Value" itself required, even if the property
            // inside it may be absent.
            const Value& holder = property.IsNested() ? Required(object, "Value") : object;
            // A Needed property goes to Required even when it is absent, which is what raises the
            // refusal. Others that are absent take `missing`.
            const bool wanted = property.when == Property::When::Needed || Has(holder, property.Name());
            row.items.push_back(
                *property.codec.read(level, wanted ? Required(holder, property.Name()) : property.missing));
        }
        return row;
    };
    return {write, read};
}

// The row is flex type, special type, weight. An entry names one piece, and the flex type wins if
// both are set.
Codec JsonSpawnEntry() {
    return {[](const LevelConfig&, const Datum& entry) {
                ValueMap object;
                if (entry.Field(0).number != 0)
                    object["flexType"] = entry.Field(0).number;
                else if (entry.Field(1).number != 0)
                    object["specialType"] = entry.Field(1).number;
                object["weights"] = entry.Field(2).number;
                return Value(object);
            },
            [](const LevelConfig&, const Value& object) {
                // The mere presence of "flexType" puts the special type at 0, even if its value is
                // 0. An object with specialType 7 and weights 30 becomes the row 0, 7, 30.
                const int special = Has(object, "flexType") ? 0 : IntOf(object, "specialType");
                return Row(IntOf(object, "flexType"), special, IntOf(object, "weights"));
            }};
}

// The piece is the name of a property, and its count the value.
Codec JsonPreset() {
    // Added to a special type so that both kinds share one space of names: special type 12 is
    // written as "1000012", flex type 12 as "12". Reading takes names from 1000000 upwards as
    // special types.
    constexpr int kSpecialBase = 1000000;
    return {[](const LevelConfig&, const Datum& preset) {
                const int flex = preset.Field(0);
                const int special = preset.Field(1);
                ValueMap object;
                if (flex != 0 || special != 0)
                    object[std::to_string(flex != 0 ? flex : kSpecialBase + special)] = preset.Field(3).number;
                // The row is flex type, special type, surround, count, so "surround" comes from
                // field 2, and the count in field 3 goes under the piece's name.
                object["surround"] = preset.Field(2).number;
                return Value(object);
            },
            [](const LevelConfig&, const Value& object) {
                // Stays empty if "surround" is the sole property or the value is no object, and
                // JsonArray then drops the entry. With several pieces in one object, the last one
                // visited replaces those before it.
                std::optional<Datum> preset;
                for (const auto& [name, count] : object.IsMap() ? object.AsMap() : ValueMap()) {
                    if (name == "surround") continue;
                    const int code = IntOf(name);
                    const bool isSpecial = code >= kSpecialBase;
                    preset = Row(isSpecial ? 0 : code, isSpecial ? code - kSpecialBase : 0, IntOf(object, "surround"),
                                 IntOf(count));
                }
                return preset;
            }};
}

Codec JsonWall() {
    return {[](const LevelConfig& level, const Datum& wall) {
                // Both cells share one string, so a wall between tiles 12 and 13 has "12_13" as
                // its "boundIndex".
                const std::string sides = Format("{0}_{1}", level.GetTileIndexByElementIndex(wall.Field(0)),
                                                 level.GetTileIndexByElementIndex(wall.Field(1)));
                return Value(ValueMap{{"boundIndex", sides}, {"obstructType", wall.Field(2).number}});
            },
            [](const LevelConfig& level, const Value& object) {
                const std::vector<std::string> sides = Strings::Split(ToText(Required(object, "boundIndex")), '_');
                // Checked before `sides[1]` is used. Parts after the second are ignored.
                if (sides.size() < 2) Refuse("a wall needs two sides");
                return Row(level.GetElementIndexByTileIndex(IntOf(sides[0])),
                           level.GetElementIndexByTileIndex(IntOf(sides[1])), IntOf(object, "obstructType"));
            }};
}

// An older form of a lamp is its cells alone.
Codec JsonLamp() {
    // The empty braces choose When::Always, just to reach the last member: an absent "list" must
    // read as an empty array.
    const Codec lamp = JsonObject({{"type"}, {"color"}, {"list", JsonArray(JsonTile()), {}, ValueList()}});
    return {lamp.write, [=](const LevelConfig& level, const Value& value) {
                // A bare array is wrapped into an object with "list" alone, so type and color read
                // as 0. A lamp without cells is passed over in either form.
                std::optional<Datum> row = lamp.read(level, value.IsList() ? ValueMap{{"list", value}} : value);
                return row->Field(2).items.empty() ? std::nullopt : row;
            }};
}

// ---- How a section sits in the level's object ----

struct JsonSection {
    // Says where the rows stand in the JSON and in what shape. WriteSection and ReadSection each
    // branch on it, so a new layout has to be handled in both.
    enum class Layout {
        Array,
        Wrapped,     // an array of objects, each with the rows under "entranceConfigList"
        TargetAreas, // inside the object "TargetAreaConfig"
        BearRows,    // row strings, as the cell layers are
        ColorBoxRows,
        Counters,
    };

    // The name under which FindSection finds the section that the binary form uses as well; `key`
    // is the property name in the JSON.
    std::string_view keyword;
    std::string_view key;
    // Left empty for BearRows and ColorBoxRows, whose strings are built and taken apart without a
    // codec.
    Codec row = {};
    Layout layout = Layout::Array;

    // The form carries no orientation of blinds, just as the older files.
    const Section& Get() const { return *FindSection(keyword, keyword == "blinds" ? 2 : LevelConfig::version); }
};

// Ties sections to their JSON keys, and serves the writer and the reader alike, so a change here
// alters both directions. The properties of an object follow the section's columns, whatever their
// names suggest.
std::vector<JsonSection> JsonSections() {
    using enum JsonSection::Layout;
    using enum Property::When;
    const Codec tile = JsonTile();
    const Codec tiles = JsonArray(tile);
    const Property key = {"Key", tile};
    const Property anchor = {"tileIndex", tile};
    const Property start = {"StartIndex", tile};
    const Property end = {"EndIndex", tile};
    const Property entries = {"Value.entranceConfigList", JsonArray(JsonSpawnEntry()), Needed};
    // Shorthands for a number that must be present and for one written when it is not 0.
    const auto needed = [](std::string_view path) { return Property{path, JsonNumber(), Needed}; };
    const auto ifSet = [](std::string_view path) { return Property{path, JsonNumber(), IfNotDefault}; };
    const Codec area = JsonObject({{"TileIndex", tile}, {"AreaType"}});
    const Codec bowTie = JsonObject({{"NodeIndex", tile, Needed}, {"Neighbors", tiles, Needed}});
    // A conveyor's step has 1 as its default: it is left out when it is 1, and an absent one reads
    // as 1. The preset lists of "queue" may be absent, while the spawn entries of "chance", "tin"
    // and "snow" must be there.
    return {
        {"drop", "entranceChanceConfigList", JsonSpawnEntry()},
        {"chance", "customEntranceChanceConfigDic",
         JsonObject({{"Key"}, {"Value.entranceList", tiles, Needed}, entries})},
        {"queue", "customEntrancePresetConfigDic",
         JsonObject({{"Key"},
                     {"Value.entranceList", tiles, Always, ValueList()},
                     {"Value.presetElementConfigList", JsonArray(JsonPreset()), Always, ValueList()}})},
        {"limit", "countControlConfigList",
         JsonObject({ifSet("flexType"), ifSet("subTypeCount"), ifSet("maxGenCount"), ifSet("maxExistCount"),
                     ifSet("minExistCount")})},
        {"photo", "photoConfigDic", JsonObject({key, {"Value.direction"}, {"Value.type"}})},
        {"bear", "bearBoxGenTypeConfigDic", {}, BearRows},
        {"magicbox", "magicBoxConfigDic", JsonObject({key, {"Value.directionType"}})},
        {"tin-drop", "tinCanConfig", JsonSpawnEntry(), Wrapped},
        {"tin", "tinCanConfigDic", JsonObject({key, entries})},
        {"portal", "portalConfigList", JsonObject({{"enterTileIndex", tile}, {"exitTileIndex", tile}})},
        {"milk", "appleBoxConfigDic", JsonObject({anchor})},
        {"fishtank", "bigFishTankConfigDic", JsonObject({anchor})},
        {"umbrella", "explodeUmbrellaConfigDic", JsonObject({anchor, {"umbrellaType"}})},
        {"tnt", "tntConfigDic", JsonObject({anchor})},
        {"route", "tileDirectionDic", JsonObject({key, {"Value", tiles, Needed}})},
        {"conveyor", "conveyorDic",
         JsonObject({key, {"Value.Step", JsonNumber(), IfNotDefault, 1}, {"Value.Points", tiles, Needed}})},
        {"blinds", "blindsDic", JsonObject({start, end})},
        {"picnic", "picnicClothDic", JsonObject({start, end, {"CollectType"}, {"CollectCount"}, {"collectPriority"}})},
        {"tape", "tapeMeasureDic", JsonObject({end, start})}, // stored files have the two names the other way round
        {"column", "stoneColumnDic", JsonObject({start, end})},
        {"tape2", "tapeMeasure2Dic", JsonObject({start, end})},
        {"origami", "origamiDic", JsonObject({{"LeftUpIndex", tile}, {"Direction"}})},
        {"snow-drop", "snowConfig", JsonSpawnEntry(), Wrapped},
        {"snow", "snowConfigDic", JsonObject({key, entries})},
        {"colorbox", "colorBoxGenTypeConfigDic", {}, ColorBoxRows},
        {"bedside", "bedsideTableConfigDic",
         JsonObject({key, needed("Value.ColorType"), needed("Value.GenJewelCount")})},
        {"hamster", "hamsterConfigList", JsonBare(tile)},
        {"wall", "obstructConfigList", JsonWall()},
        {"bowtie-graph", "bowTieGraphList", JsonBare(JsonArray(bowTie))},
        {"counters", "ModuleConfigDic", JsonObject({ifSet("bearBoxGenBearCount"), ifSet("colorBoxGenBearCount")}),
         Counters},
        {"bubble-area", "bubbleMachineTargetAreaDic", area, TargetAreas},
        {"bedside-area", "bedsideTableTargetAreaDic", area, TargetAreas},
        {"gummy-area", "bigGummyExceptTargetAreaDic", area, TargetAreas},
        {"incubator-area", "incubatorTargetAreaDic", area, TargetAreas},
        {"balloons", "balloonBoxConfigDic", JsonObject({anchor, {"balloonBoxColorType"}})},
        {"safe", "safeBoxConfigDic", JsonObject({anchor})},
        {"snowman", "snowmanConfigDic", JsonObject({anchor})},
        {"gummy", "bigGummyConfigDic", JsonObject({anchor, {"weight_H"}, {"weight_V"}})},
        {"incubator", "incubatorConfigDic", JsonObject({anchor})},
        {"neon", "neonLightConfigDic", JsonObject({anchor, {"circleColorType"}, {"startColorType"}})},
        {"cabinets", "keyCabinetList", JsonBare(tiles, true)},
        {"lamps", "magicLampList", JsonLamp()},
    };
}

// Kept apart from JsonSections because the reader needs it before Complete, whereas the others are
// read after the cell layers.
JsonSection ScreenSection() { return {"screen", "mapScreenIdList", JsonBare(JsonTile())}; }

constexpr int kStraightGravity = 22; // the direction in, then the direction out, as two digits

// Builds the JSON object piece by piece in `json`: plain settings first, then screens, colors,
// goals, cell layers and at last the sections of the table. Values equal to a default are mostly
// left out, so the defaults used here and in JsonLevelReader have to agree.
class JsonLevelWriter {
public:
    explicit JsonLevelWriter(LevelConfig& level) : level(level) {}

    Value Write() {
        // Runs before the first value is put out, so codes it refuses do not reach the JSON.
        CheckCodes(level);
        json = {{"levelDifficultyType", int(level.levelDifficultyType)},
                {"stepLimit", level.stepLimit},
                {"useStartPropsRoundNumber", level.useStartPropsRoundNumber},
                {"freePropId", level.freePropId},
                {"mapRow", level.mapRow},
                {"mapCol", level.mapCol}};
        WriteSection(ScreenSection());
        WriteColors();
        WriteGoals();
        WriteLayers();
        WriteBubbleCounts();
        for (const JsonSection& section : JsonSections()) WriteSection(section);
        return json;
    }

private:
    // A string for each row, with an entry for each cell; empty where every entry is.
    void WriteRows(std::string_view key, bool always, const std::function<std::string(int)>& entryOf,
                   std::string_view rowEnd = "") {
        ValueList rows;
        bool anyEntry = false;
        for (int row = 0; row < level.mapRow; ++row) {
            std::vector<std::string> entries;
            for (int col = 0; col < level.mapCol; ++col) entries.push_back(entryOf(level.GetElementIndex(row, col)));
            const bool blank = std::ranges::all_of(entries, &std::string::empty);
            // On a board 3 wide with 5 in the middle cell, the row is ",5,"; a row without entries
            // is "" and has no commas. `rowEnd` follows non-blank rows alone.
            rows.push_back(blank ? "" : Strings::Join(entries, ",") + std::string(rowEnd));
            anyEntry |= !blank;
        }
        // A layer that is not marked `always` is left out when its rows are all blank; ReadRows
        // then leaves the cells as they are.
        if (always || anyEntry) json[key] = rows;
    }

    // A cell with the `usual` code gets an empty entry. ReadLayer has to be given the same code
    // for this key, or the empty entries would come back as something else.
    void WriteLayer(std::string_view key, bool always, int usual, auto codeOf) {
        WriteRows(key, always, [&](int cell) {
            const int code = int(codeOf(level.tileConfigArr.at(cell), level.elementConfigArr.at(cell)));
            return code == usual ? "" : std::to_string(code);
        });
    }

    void WriteColors() {
        if (level.colorWeightDic.empty()) return;
        ValueMap weights;
        // A color with the shared weight is left out. That makes absence meaningful, so the loop
        // below states 0 for those of the five colors that the dictionary lacks.
        for (const auto& [color, weight] : level.colorWeightDic)
            if (weight != LevelConfig::kSharedWeight) weights[std::to_string(color)] = weight;
        // Stops at the first code that is not one of the five colors, which relies on their codes
        // running on from 1 without a gap.
        for (int color = 1; IsFiveColor(FlexElementType(color)); ++color)
            if (!level.colorWeightDic.contains(color)) weights[std::to_string(color)] = 0;
        json["colorWeight"] = weights;
    }

    void WriteGoals() {
        ValueList goals;
        for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList)
            if (goal.collectType != LevelCollectType::None)
                goals.push_back(ValueMap{{"goalType", int(goal.targetType)},
                                         {"collectType", int(goal.collectType)},
                                         {"count", goal.collectCount}});
        // Written even with no goals, since ReadGoals requires both the object and the list inside
        // it.
        json["levelGoalConfig"] = ValueMap{{"levelGoalList", goals}};
    }

    static int GravityDigits(const TileConfig& tile, const ElementConfig&) {
        // Both directions share one number, so each has to stay a single digit: 2 in and 4 out
        // give 24, which ReadLayers splits again with / 10 and % 10.
        if (std::max(tile.moveFromDirection, tile.moveToDirection) > DirectionType::RightDown)
            Refuse("the gravity of cell {0} does not fit in one digit", tile.elementIndex);
        return int(tile.moveFromDirection) * 10 + int(tile.moveToDirection);
    }

    void WriteLayers() {
        WriteLayer("tileConfigs", true, int(TileType::Normal), [](auto& tile, auto&) { return tile.tileType; });
        WriteLayer("tileConfigsExt", false, kStraightGravity, GravityDigits);
        WriteLayer("FlexConfig", true, int(FlexElementType::Jewel_Random),
                   [](auto&, auto& cell) { return cell.flexType; });
        // Fields without a `jsonKey` have no place in this form and are not written. For the rest
        // an empty entry means 0, here and in ReadLayers.
        for (const CellField& field : CellFields())
            if (field.jsonKey) WriteLayer(field.jsonKey, false, 0, field.get);
    }

    void WriteBubbleCounts() {
        ValueList counts;
        // Cells with the default count are left out, and the key is absent if no cell differs from
        // it.
        for (const ElementConfig& cell : level.elementConfigArr)
            if (cell.BubbleMachineGenBubbleCount != QVConst::BubbleMachineGenBubbleDefaultCount)
                counts.push_back(
                    ValueMap{{"Key", level.GetTileIndexByElementIndex(cell.elementIndex)},
                             {"Value", ValueMap{{"BubbleMachineGenBubbleCount", cell.BubbleMachineGenBubbleCount}}}});
        if (!counts.empty()) json["ElementConfigExt"] = counts;
    }

    void WriteSettingRows(std::string_view key, const std::vector<Datum>& rows, std::string_view rowEnd) {
        OrderedMap<int, std::string> entries;
        // Turns rows of cell and code into a lookup by cell, because WriteRows asks for the cells
        // in board order. Cells without a row get an empty entry, and the last of several rows for
        // one cell counts.
        for (const Datum& row : rows) entries[row.Field(0).number] = std::to_string(row.Field(1).number);
        WriteRows(key, false, [&](int cell) { return entries.ValueOr(cell); }, rowEnd);
    }

    void WriteSection(const JsonSection& form) {
        using enum JsonSection::Layout;
        const std::vector<Datum> rows = form.Get().rows(level);
        // The rules are checked before the return below, so no row goes unchecked.
        for (const Datum& row : rows) form.Get().CheckRule(row);
        // An empty section leaves no key behind. For "snow-drop" the size does not settle it, so
        // its rows are looked at too.
        if (form.Get().size(level) == 0 || (form.keyword == "snow-drop" && rows.empty())) return;
        if (form.layout == BearRows || form.layout == ColorBoxRows)
            return WriteSettingRows(form.key, rows, form.layout == ColorBoxRows ? "," : "");

        const Value array = JsonArray(form.row).write(level, rows);
        if (form.layout == Array) json[form.key] = array;
        if (form.layout == Wrapped) json[form.key] = ValueList{Value(ValueMap{{"entranceConfigList", array}})};
        // Counters make up one row, written as a plain object without an array round it. If both
        // are 0 the object is empty and the key is left out.
        if (form.layout == Counters && !array.AsList()[0].AsMap().empty()) json[form.key] = array.AsList()[0];
        if (form.layout == TargetAreas) {
            // The first area section creates the shared object; TryAdd leaves it alone for the
            // later ones, which add their keys beside those already there.
            json.TryAdd("TargetAreaConfig", ValueMap());
            json["TargetAreaConfig"].AsMap()[form.key] = array;
        }
    }

    LevelConfig& level;
    ValueMap json;
};

// Fills the level in an order that matters: the board must have its size before cells are touched,
// and the layers must be in place before the section "bear" asks which cells hold a bear box. An
// absent optional key leaves the level's value alone.
class JsonLevelReader {
public:
    JsonLevelReader(const Value& json, LevelConfig& level) : json(json), level(level) {}

    void Read() {
        level.levelDifficultyType = LevelDifficultyType(IntOf(json, "levelDifficultyType"));
        level.stepLimit = IntOf(json, "stepLimit");
        level.useStartPropsRoundNumber = IntOf(json, "useStartPropsRoundNumber");
        // An absent free item reads as -1, unlike the other settings, which read as 0.
        level.freePropId = IntOf(json, "freePropId", -1);
        StartBoard(level, IntOf(json, "mapRow"), IntOf(json, "mapCol"));
        ReadSection(ScreenSection());
        ReadGoals();
        // Called here and not at the end as in the binary reader, because ReadColors changes only
        // the weights that are in the dictionary by then.
        Complete(level);
        ReadColors();
        ReadLayers();
        ReadBubbleCounts();
        for (const JsonSection& section : JsonSections()) ReadSection(section);
        // The checks come last, since they look at the level as a whole, with its layers and
        // sections filled in.
        CheckFootprints(level);
        CheckCodes(level);
    }

private:
    // A row is the board's width of fields; with `read`, a row needs the fields of the cells it names alone.
    void ReadRows(std::string_view key, const std::function<void(int, const std::string&)>& take,
                  const std::function<bool(int)>& read = {}) {
        if (!Has(json, key)) return;
        const ValueList& rows = ItemsOf(json.Member(key));
        // Too few rows are refused, while rows beyond the board are ignored.
        if (std::ssize(rows) < level.mapRow) Refuse("'{0}' has too few rows", key);
        for (int row = 0; row < level.mapRow; ++row) {
            const std::string text = ToText(rows[row]);
            // With `read`, an empty row is skipped even if it has a cell that `read` would pick.
            // Without it, the next line turns the row into empty fields, so `take` still sees each
            // cell.
            if (read && text.empty()) continue;
            const auto entries = text.empty() ? std::vector<std::string>(level.mapCol) : Strings::Split(text, ',');
            for (int col = 0; col < level.mapCol; ++col) {
                const int cell = level.GetElementIndex(row, col);
                // Stands before the length check, so a row may end after the last cell that
                // counts: with one bear box in column 1, ",3" is long enough on a wider board.
                if (read && !read(cell)) continue;
                if (col >= std::ssize(entries)) Refuse("row {0} of '{1}' is too short", row, key);
                take(cell, entries[col]);
            }
        }
    }

    void ReadLayer(std::string_view key, int usual, auto setCode) {
        ReadRows(key, [&](int cell, const std::string& entry) {
            setCode(level.tileConfigArr[cell], level.elementConfigArr[cell], entry.empty() ? usual : IntOf(entry));
        });
    }

    void ReadColors() {
        if (!json.Member("colorWeight").IsMap()) return;
        // A weight is stored only if the dictionary already has the color; other colors are passed
        // over. The name itself must still be a known code, or the level is refused.
        for (const auto& [name, weight] : json.Member("colorWeight").AsMap())
            if (int* stated = level.colorWeightDic.Find(int(CodeOf<FlexElementType>(name)))) *stated = IntOf(weight);
    }

    static std::string WithoutPrefix(const Value& value, std::string_view prefix) {
        const std::string text = ToText(value);
        return Strings::Contains(text, prefix) ? text.substr(prefix.size()) : text;
    }

    void ReadGoals() {
        // Maps older names to present ones after the prefix is cut: "LevelCollectType_Apple"
        // becomes "Apple" and then "Milk". What is not in the map goes on unchanged, such as the
        // numbers that WriteGoals puts out.
        const OrderedMap<std::string, std::string> renamed = {
            {"DogStatue", "OwlStatue"}, {"TreeLeaf", "Glass"}, {"Apple", "Milk"}, {"BearBox", "Bear"}};
        for (const Value& goal : ItemsOf(Required(Required(json, "levelGoalConfig"), "levelGoalList"))) {
            const std::string thing = WithoutPrefix(Required(goal, "collectType"), "LevelCollectType_");
            level.levelTargetConfig.levelTargetList.push_back(
                {CodeOf<LevelTargetType>(WithoutPrefix(Required(goal, "goalType"), "LevelGoalType_")),
                 CodeOf<LevelCollectType>(renamed.ValueOr(thing, thing)), IntOf(goal, "count")});
        }
    }

    void ReadLayers() {
        // ReadRows accepts an absent key, so this line is what makes the tiles obligatory.
        Required(json, "tileConfigs");
        ReadLayer("tileConfigs", int(TileType::Normal), [](TileConfig& tile, ElementConfig& cell, int code) {
            tile.tileType = TileType(code);
            // Gives cells a piece for the case that "FlexConfig" is absent: a random jewel, or
            // none where the tile's code is 0. The layer "FlexConfig" has to be read later, since
            // it replaces these.
            cell.flexType = code != 0 ? FlexElementType::Jewel_Random : FlexElementType::None;
        });
        ReadLayer("tileConfigsExt", kStraightGravity, [](TileConfig& tile, ElementConfig&, int digits) {
            // The counterpart of GravityDigits: 24 gives 2 as the direction in and 4 as the
            // direction out.
            tile.moveFromDirection = DirectionType(digits / 10);
            tile.moveToDirection = DirectionType(digits % 10);
        });
        ReadLayer("FlexConfig", int(FlexElementType::Jewel_Random),
                  [](TileConfig&, ElementConfig& cell, int code) { cell.flexType = FlexElementType(code); });
        for (const CellField& field : CellFields())
            if (field.jsonKey) ReadLayer(field.jsonKey, 0, field.set);
    }

    void ReadBubbleCounts() {
        if (!Has(json, "ElementConfigExt")) return;
        for (const Value& entry : ItemsOf(json.Member("ElementConfigExt"))) {
            // JsonTile refuses a tile off the board, so the result can be used as an index. The
            // reference lets the line below keep the present count if the property is absent.
            int& count =
                level.elementConfigArr[JsonTile().read(level, IntOf(entry, "Key"))->number].BubbleMachineGenBubbleCount;
            count = IntOf(entry.Member("Value"), "BubbleMachineGenBubbleCount", count);
        }
    }

    // The last argument refuses repeats whatever the section, where the binary reader goes by the
    // section's own `refusesRepeats`.
    void TakeAll(const JsonSection& form, const Value& array) {
        const Datum rows = *JsonArray(form.row).read(level, array);
        for (const Datum& row : rows.items) form.Get().Take(level, row, true);
    }

    void ReadSection(const JsonSection& form) {
        using enum JsonSection::Layout;
        const Value& holder = form.layout == TargetAreas ? json.Member("TargetAreaConfig") : json;
        // An absent key is no error. This also covers a level without "TargetAreaConfig", as Has
        // answers false for a value that is not a map.
        if (!Has(holder, form.key)) return;
        const Value& value = holder.Member(form.key);
        switch (form.layout) {
        // The counters are one object, so it is put into a list of one to pass through TakeAll
        // like the rows of other sections.
        case Counters: return TakeAll(form, ValueList(1, value));
        case Wrapped:
            // There may be several wrapper objects; their rows are taken one after another into
            // the same section.
            for (const Value& wrapper : ItemsOf(value)) TakeAll(form, Required(wrapper, "entranceConfigList"));
            return;
        case BearRows:
            return ReadRows(
                form.key,
                [&](int cell, const std::string& entry) {
                    if (!entry.empty()) level.bearBoxGenTypeConfigDic[cell] = CodeOf<RandomGenType>(entry);
                },
                [&](int cell) { return level.elementConfigArr[cell].IsBearBox(); });
        case ColorBoxRows:
            return ReadRows(form.key, [&](int cell, const std::string& entry) {
                // Here the fields of all cells are looked at, and a filled one makes a row of cell
                // and code that goes through Take.
                if (!entry.empty()) form.Get().Take(level, Row(cell, CodeOf<ColorBoxHpType>(entry)), true);
            });
        // Array and TargetAreas meet here, since the choice of `holder` has already dealt with
        // their one difference.
        default: return TakeAll(form, value);
        }
    }

    const Value& json;
    LevelConfig& level;
};

}
}

std::shared_ptr<LevelConfig> LevelConfig::LoadLevelConfig(const Value& json, int levelId) {
    return LevelFile::ReadOrRefuse(levelId,
                                   [&](LevelConfig& level) { LevelFile::JsonLevelReader(json, level).Read(); });
}

Value LevelConfig::SaveLevelConfig() { return LevelFile::JsonLevelWriter(*this).Write(); }
