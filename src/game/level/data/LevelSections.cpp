// It stays whole: the one table of the level file's sections, whose kinds share its columns and rows.
#include "game/level/data/LevelSections.h"

#include "engine/core/Log.h"

namespace LevelFile {
namespace {

using Level = LevelConfig;
using Rows = std::vector<Datum>;
using Shape = Section::Shape;

// ---- Columns ----

Column Byte(const char* name) { return {name, Width::Byte}; }
Column Short(const char* name) { return {name, Width::Int16}; }
// A cell needs a notation of its own because CheckDatum holds such columns to the board, while a
// plain number is not tested there.
Column Cell(const char* name = "cell", Width width = Width::Int16) { return {name, width, Notation::Cell}; }
// Falls back to 0, so a row without the word reads as off.
Column Flag(const char* word) { return Column{word, Width::Byte, Notation::Flag}.Or(0); }

// The column points at the enum's table and does not copy it, so the table has to outlive the
// column.
template <NamedEnum E>
Column Name(const char* name, Width width = Width::Byte) {
    return {name, width, Notation::Name, &EnumTable::Of<E>()};
}

// The width is that of the item count; the items bring the widths of their own columns. One item
// column makes a list of bare values, several make a list of rows, and CheckDatum tells the two
// apart by that number.
Column List(const char* name, std::vector<Column> item, Width count = Width::Byte) {
    return {name, count, Notation::List, nullptr, std::move(item)};
}

Column Cells(const char* name = "cells") { return List(name, {Cell()}); }
Column Direction() { return Name<DirectionType>("direction"); }
Column FlexPiece() { return Name<FlexElementType>("piece", Width::Int16).Or(0); }
Column SpecialPiece() { return Name<SpecialElementType>("special").Or(0); }
// PackSpawnList and UnpackSpawnEntry use these columns by position, as fields 0, 1 and 2, so all
// three have to change together.
std::vector<Column> SpawnEntry() { return {FlexPiece(), SpecialPiece(), Short("weight")}; }

// The five columns must stay last, because UnpackSpecialWeights finds them by counting back from
// the end of the row. Their order has to match codes 1 to 5 of SpecialElementType.
std::vector<Column> WithSpecialWeights(std::vector<Column> columns) {
    for (const char* special : {"row", "column", "bomb", "plane", "colour"})
        columns.push_back(Byte(special).Or(SpecialWeight::kEven));
    return columns;
}

// ---- Rows that several sections share ----

constexpr size_t kSpecialKinds = 5;

// Keeps the order of the range. The call inside decltype is not carried out, so an empty range is
// fine and gives an empty vector.
template <class Range, class Convert>
auto MapEach(const Range& range, Convert convert) {
    std::vector<decltype(convert(*range.begin()))> converted;
    for (const auto& item : range) converted.push_back(convert(item));
    return converted;
}

// Entries of weight 0 are not stored, so a list can come back shorter than it was: weights 5, 0
// and 3 leave two rows.
Rows PackSpawnList(const std::vector<EntranceGenConfig>& entries) {
    Rows rows;
    for (const EntranceGenConfig& entry : entries)
        if (entry.weights != 0) rows.push_back(Row(entry.flexType, entry.specialType, entry.weights));
    return rows;
}

EntranceGenConfig UnpackSpawnEntry(const Datum& row) { return {row.Field(0), row.Field(1), row.Field(2)}; }
std::vector<EntranceGenConfig> UnpackSpawnList(const Datum& list) { return MapEach(list.items, UnpackSpawnEntry); }

// Appends to the caller's row, behind the fields that are already in it. Fewer than five weights
// are refused rather than padded, since the reader expects five; weights beyond the fifth are not
// written.
Datum PackSpecialWeights(Datum row, const std::vector<SpecialWeight>& weights) {
    if (weights.size() < kSpecialKinds) Refuse("five weights are needed, one for each special");
    for (size_t kind = 0; kind < kSpecialKinds; ++kind) row.items.emplace_back(weights[kind].weights);
    return row;
}

// The special itself is not stored but follows from the position, as code 1 to 5. A clockwork row
// has 1 + 5 items, so its weights start at index 1; a slot machine row has 2 + 5, so they start at
// index 2. The row must hold at least five items, or the unsigned subtraction wraps.
std::vector<SpecialWeight> UnpackSpecialWeights(const Datum& row) {
    std::vector<SpecialWeight> weights;
    for (size_t kind = 0; kind < kSpecialKinds; ++kind)
        weights.push_back({SpecialElementType(kind + 1), row.Field(row.items.size() - kSpecialKinds + kind)});
    return weights;
}

// The file keeps the corners of a path, and the path object is built from them again. The first
// two go to the constructor and the later ones to AppendLine, hence the test for i > 1: with three
// corners AppendLine is called once, for the third. Two corners are the least that make a path.
template <class Path>
std::shared_ptr<Path> UnpackPath(const Datum& list, std::string_view kind) {
    const std::vector<int> corners = list.Numbers();
    if (corners.size() < 2) Refuse("配置{0}错误:cornerCount<2", kind);
    auto path = std::make_shared<Path>(corners[0], corners[1]);
    for (size_t i = 1; i < corners.size(); ++i) {
        // The first stretch is already in the path at this point; the later ones are tested here
        // before AppendLine gets them.
        if (ElementU::GetDirection4(corners[i - 1], corners[i]) == DirectionType::None)
            Refuse("a path must run along rows and columns");
        if (i > 1) path->AppendLine(corners[i]);
    }
    return path;
}

// A key stated in the row wins. One left to be derived becomes the first cell, and with no cells
// kDerived itself is returned, which Keyed then turns into a number.
int KeyOrFirstCell(const Datum& key, const Datum& cells) {
    return key.number != Column::kDerived || cells.items.empty() ? key.number : cells.Field(0).number;
}

// ---- Kinds of section. `pack` answers no row for a record that is not worth storing. ----

template <class Member>
Section Holding(std::string_view keyword, Member Level::* member, std::vector<Column> columns) {
    // Sets what sections over one container share. The two empty slots are rows and add, which the
    // caller has to fill before the section is used. The size counts the records in memory,
    // including those that pack would leave out.
    return {keyword, std::move(columns), {}, {}, [member](const Level& level) { return (level.*member).size(); }};
}

template <class T, class Pack, class Unpack>
Section Listed(std::string_view keyword, std::vector<T> Level::* list, std::vector<Column> columns, Pack pack,
               Unpack unpack) {
    // The lambdas hold the member pointer, pack and unpack but no level, so one section serves any
    // level. Reading appends, so the order is kept and a row given twice makes two records.
    Section section = Holding(keyword, list, std::move(columns));
    section.rows = [=](Level& level) {
        Rows rows;
        for (const T& record : level.*list)
            if (std::optional<Datum> row = pack(record)) rows.push_back(std::move(*row));
        return rows;
    };
    section.add = [=](Level& level, const Datum& row) { (level.*list).push_back(unpack(row)); };
    return section;
}

// `unpack` answers the key and the record.
template <class T, class Pack, class Unpack>
Section Keyed(std::string_view keyword, OrderedMap<int, T> Level::* dic, std::vector<Column> columns, Pack pack,
              Unpack unpack) {
    // As in Listed, pack may answer a plain row or an optional one, and an empty optional keeps
    // the record out of the file.
    Section section = Holding(keyword, dic, std::move(columns));
    section.rows = [=](Level& level) {
        Rows rows;
        for (const auto& [key, record] : level.*dic)
            if (std::optional<Datum> row = pack(key, record)) rows.push_back(std::move(*row));
        return rows;
    };
    // A key still marked as derived becomes the number of records held so far: with 2 records in
    // the dictionary the next gets key 2. A key that is already there has its record replaced,
    // which leaves the size as it was; Section::Take recognises a repeat by that.
    section.add = [=](Level& level, const Datum& row) {
        auto [key, record] = unpack(row);
        (level.*dic)[key == Column::kDerived ? int((level.*dic).size()) : key] = std::move(record);
    };
    return section;
}

// For rows whose first column is the key itself, stated and not derived.
template <class T>
std::pair<int, T> UnderFirstField(const Datum& row, T record) {
    return {row.Field(0).number, std::move(record)};
}

// The row is an argument, so it is built even when it is then dropped. Where packing can refuse,
// the caller needs a conditional instead, as in ClockworkBoxes.
std::optional<Datum> RowIf(bool worthStoring, Datum row) {
    return worthStoring ? std::optional(std::move(row)) : std::nullopt;
}

// A record whose constructor takes the anchor and then the given members, which is also the layout of its row.
template <class Config, class... Settings>
Section Anchored(std::string_view keyword, ConfigDic<Config> Level::* dic, std::vector<Column> settings = {},
                 Settings Config::*... members) {
    // The cell goes in front here, so callers pass columns for the settings alone. These must
    // match the members in number and order, since column 1 is filled from the first member,
    // column 2 from the second, and so on.
    settings.insert(settings.begin(), Cell());
    const auto pack = [=](int, const auto& config) { return Row(config->elementIndex, (*config).*members...); };
    const auto unpack = [](const Datum& row) {
        size_t column = 0;
        // Braces fix the evaluation from left to right, which the running column needs; a
        // parenthesised call would leave the order of the increments open. A gummy row of 12, 70,
        // 30 becomes the tuple (12, 70, 30): the anchor, then weight_H and weight_V.
        const std::tuple<int, Settings...> fields{row.Field(0).number, Settings(row.Field(++column).number)...};
        return UnderFirstField(row, std::make_shared<Config>(std::make_from_tuple<Config>(fields)));
    };
    return Keyed(keyword, dic, std::move(settings), pack, unpack);
}

template <class Config>
Section Spanning(std::string_view keyword, ConfigDic<Config> Level::* dic) {
    return Keyed(
        keyword, dic, {Cell("start"), Cell("end")},
        [](int, const auto& config) { return Row(config->StartElementIndex, config->EndElementIndex); },
        [](const Datum& row) {
            // The key is read from the finished record and not from the row, so the two agree on
            // the start whatever the constructor makes of the cells.
            auto config = std::make_shared<Config>(row.Field(0).number, row.Field(1).number);
            return std::pair(config->StartElementIndex, config);
        });
}

template <class E>
Section Setting(std::string_view keyword, OrderedMap<int, E> Level::* dic, const char* name) {
    // The enum comes from the dictionary's type and decides both the name table of the column and
    // the type that the field is turned into.
    return Keyed(
        keyword, dic, {Cell(), Name<E>(name)}, [](int cell, E value) { return Row(cell, value); },
        [](const Datum& row) { return UnderFirstField<E>(row, row.Field(1)); });
}

Section CellList(std::string_view keyword, std::vector<int> Level::* list) {
    return Listed(
        keyword, list, {Cell()}, [](int cell) { return Row(cell); },
        [](const Datum& row) { return row.Field(0).number; });
}

Section Groups(std::string_view keyword, CellGroups Level::* groups, bool keepEmpty = false) {
    // Without keepEmpty an empty group is dropped and the later ones move up: a group, an empty
    // one and another come back as two.
    return Listed(
        keyword, groups, {Cells()},
        [=](const std::vector<int>& cells) { return RowIf(keepEmpty || !cells.empty(), Row(cells)); },
        [](const Datum& row) { return row.Field(0).Numbers(); });
}

// Duck roads, by their ends and turns. A road written cell by cell is read by them too: a duck takes each cell that it
// is listed under for a turn.
Section Roads(std::string_view keyword, CellGroups Level::* roads) {
    return Listed(
        keyword, roads, {Cells()}, [](const std::vector<int>& points) { return Row(points); },
        [](const Datum& row) { return TurnsAlongPath(row.Field(0).Numbers()); });
}

Section TargetAreas(std::string_view keyword, TargetAreaDic Level::* dic) {
    // What is written is the area's own elementIndex, not the dictionary key, and reading uses it
    // as the key. The two have to be equal for an area to come back where it was.
    return Keyed(
        keyword, dic, {Cell(), Name<TargetAreaType>("role").Or(TargetAreaType::FirstArea)},
        [](int, TargetArea area) { return Row(area.elementIndex, area.areaType); },
        [](const Datum& row) { return UnderFirstField(row, TargetArea{row.Field(0), row.Field(1)}); });
}

Section LevelWideSpawnList(std::string_view keyword, SpawnListConfig Level::* config, bool onlyIfValid) {
    // The single config is spread over the section, one entry to a row, and reading adds the
    // entries back one at a time. With onlyIfValid a config that fails CheckValidSnowConfig writes
    // no rows; without it the entries that have a weight are stored regardless.
    const auto rows = [=](Level& level) {
        const bool stored = !onlyIfValid || LevelConfigU::CheckValidSnowConfig(level.*config);
        return stored ? PackSpawnList((level.*config).entranceConfigList) : Rows();
    };
    return {
        keyword, SpawnEntry(), rows,
        [=](Level& level, const Datum& row) { (level.*config).entranceConfigList.push_back(UnpackSpawnEntry(row)); },
        [=](const Level& level) { return (level.*config).entranceConfigList.size(); }};
}

Section CellSpawnLists(std::string_view keyword, OrderedMap<int, SpawnListConfig> Level::* dic, Width count,
                       bool onlyIfValid) {
    // Here a cell's whole list sits in one row. The width of its count differs by section, Byte
    // for tin cans and Int16 for snow, so it is left to the caller.
    return Keyed(
        keyword, dic, {Cell(), List("entries", SpawnEntry(), count)},
        [=](int cell, const SpawnListConfig& config) {
            return RowIf(!onlyIfValid || LevelConfigU::CheckValidSnowConfig(config),
                         Row(cell, PackSpawnList(config.entranceConfigList)));
        },
        [](const Datum& row) { return UnderFirstField(row, SpawnListConfig{UnpackSpawnList(row.Field(1))}); });
}

template <class... Fields>
Section OneRow(std::string_view keyword, std::vector<Column> columns, Fields Level::*... members) {
    // The fold over the comma runs from left to right, so column++ meets the members in the same
    // order in which rows writes them. The columns passed in have to follow that order too.
    const auto add = [=](Level& level, const Datum& row) {
        size_t column = 0;
        ((level.*members = static_cast<Fields>(row.Field(column++).number)), ...);
    };
    // The size is 1 whatever the level holds, as the members exist in any level. That is why
    // Section::Take leaves this shape out of its test for repeats.
    return {keyword,
            std::move(columns),
            [=](Level& level) { return Rows{Row(level.*members...)}; },
            add,
            [](const Level&) { return size_t(1); },
            Shape::OneRow};
}

// ---- Changes to a section ----

Section Unique(Section section) {
    // Sets a mark and nothing more: the comparison is made in Section::Take when its caller asks
    // for it. It has a use on keyed sections, since a list grows even when a cell comes twice.
    section.refusesRepeats = true;
    return section;
}

// Stores only the rows whose cell holds the object that they configure.
template <class Test>
Section OnlyOn(Test holdsObject, Section section) {
    // The former rows function is copied into the capture before it is replaced, so the new one
    // can call it. The first field of the row must be the cell, and std::invoke accepts a member
    // function such as IsBearBox as well as a lambda. Reading is not filtered: add stays as it
    // was.
    section.rows = [=, all = section.rows](Level& level) {
        Rows rows = all(level);
        std::erase_if(rows, [&](const Datum& row) {
            const ElementConfig* cell = level.GetElementConfig(row.Field(0).number);
            return !cell || !std::invoke(holdsObject, *cell);
        });
        return rows;
    };
    return section;
}

Section AfterTidying(void (*tidy)(Level&), Section section) {
    // The tidying changes the level itself and not a copy, which is why rows takes a level that
    // can be modified. It has to run before the rows are collected, so that the file and the level
    // in memory agree.
    section.rows = [=, rows = section.rows](Level& level) {
        tidy(level);
        return rows(level);
    };
    return section;
}

Section InVersions(int since, int until, Section section) {
    // Two sections may share a keyword when their versions do not overlap, as the two kinds of
    // blinds do with 0 to 2 and 3 onward. FindSection then chooses by version.
    section.sinceVersion = since;
    section.untilVersion = until;
    return section;
}

Section Wide(const char* ifCutShort, Section section) {
    // The message is kept for data that ends too soon in a section of this shape.
    section.shape = Shape::WideRows;
    section.ifCutShort = ifCutShort;
    return section;
}

// ---- The sections that are one of a kind ----

std::vector<int> ColorsOf(const Level& level) {
    // Rescue levels add the codes 101 and 102 to the usual five. ColorWeights and Complete both go
    // through this list, so a colour added here is written and filled in alike.
    if (level.levelDifficultyType == LevelDifficultyType::Rescue) return {1, 2, 3, 4, 5, 101, 102};
    return {1, 2, 3, 4, 5};
}

Section ColorWeights() {
    // Three states have to survive storing: a stated weight gets a row, kSharedWeight gets none,
    // and a missing colour gets a row of 0. With colour 1 at 30, colour 3 missing and the others
    // shared, the rows are 1 30 and 3 0. Without the second row, Complete would give colour 3 the
    // shared weight.
    Section section = Keyed(
        "weight", &Level::colorWeightDic, {Name<FlexElementType>("colour", Width::Int16), Short("weight")},
        [](int color, int weight) { return RowIf(weight != Level::kSharedWeight, Row(color, weight)); },
        [](const Datum& row) { return UnderFirstField(row, row.Field(1).number); });
    // A colour that the file leaves out shares the rest, so one that the level leaves out has to be stated as 0.
    section.rows = [stated = section.rows](Level& level) {
        Rows rows = stated(level);
        for (const int color : ColorsOf(level))
            if (!level.colorWeightDic.contains(color)) rows.push_back(Row(color, 0));
        return rows;
    };
    return Unique(section);
}

Section Goals() {
    // Goals with nothing to collect are empty slots and are dropped; Complete adds empty ones
    // again up to kSlots. A goal of type RescueCd is kept even when its thing is None.
    const auto rows = [](Level& level) {
        Rows stored;
        for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList)
            if (goal.collectType != LevelCollectType::None || goal.targetType == LevelTargetType::RescueCd)
                stored.push_back(Row(goal.targetType, goal.collectType, goal.collectCount));
        return stored;
    };
    const auto add = [](Level& level, const Datum& row) {
        level.levelTargetConfig.levelTargetList.push_back({row.Field(0), row.Field(1), row.Field(2)});
    };
    // A count that is left out arrives as kDerived, which sets such a goal apart from one whose
    // number is stated.
    return {"goal",
            {Name<LevelTargetType>("type").Or(LevelTargetType::Collect),
             Name<LevelCollectType>("thing", Width::Int16).Or(0), Short("count").Or(Column::kDerived)},
            rows,
            add,
            [](const Level& level) { return level.levelTargetConfig.levelTargetList.size(); }};
}

Section CommonChances() {
    // Follows the same rule as PackSpawnList, no weight and no row, but here an entry is a row of
    // its own and not an item in a list.
    return Listed(
        "drop", &Level::entranceCommonChanceConfigList, SpawnEntry(),
        [](EntranceGenConfig entry) {
            return RowIf(entry.weights != 0, Row(entry.flexType, entry.specialType, entry.weights));
        },
        UnpackSpawnEntry);
}

// A rule covers a list of cells, so a missing key is not taken from one of them. It stays kDerived
// until the add of Keyed numbers the rule.
Column RuleKey() { return Column{"key", Width::Byte, Notation::RuleKey}.Derived(); }

Section CustomChances() {
    // A rule that fails CheckValidEntranceChanceConfig is not written. In one that passes, entries
    // of weight 0 are still dropped by PackSpawnList.
    return Keyed(
        "chance", &Level::entranceCustomChanceConfigDic, {RuleKey(), Cells(), List("entries", SpawnEntry())},
        [](int key, const auto& rule) {
            return RowIf(LevelConfigU::CheckValidEntranceChanceConfig(*rule),
                         Row(key, rule->elementIndexList, PackSpawnList(rule->entranceConfigList)));
        },
        [](const Datum& row) {
            return UnderFirstField(row, std::make_shared<EntranceCustomChanceConfig>(row.Field(1).Numbers(),
                                                                                     UnpackSpawnList(row.Field(2))));
        });
}

Section CustomPresets() {
    // Starts like SpawnEntry, but a queued piece has a surround and a count where a random one has
    // a weight.
    const std::vector<Column> entry = {FlexPiece(), SpecialPiece(), Name<SurroundType>("surround").Or(0),
                                       Short("count").Or(1)};
    return Keyed(
        "queue", &Level::entranceCustomPresetConfigDic, {RuleKey(), Cells(), List("entries", entry)},
        [](int key, const auto& rule) {
            // Unlike PackSpawnList this drops no entry, so one with count 0 is stored along with
            // its rule.
            const Rows entries = MapEach(rule->presetElementConfigList, [](PresetElementConfig preset) {
                return Row(preset.flexType, preset.specialType, preset.surroundType, preset.count);
            });
            return RowIf(LevelConfigU::CheckValidEntrancePresetConfig(*rule),
                         Row(key, rule->elementIndexList, entries));
        },
        [](const Datum& row) {
            auto rule = std::make_shared<EntranceCustomPresetConfig>();
            rule->elementIndexList = row.Field(1).Numbers();
            // addPresetElement takes the count before the surround, while the row has the surround
            // first; hence field 3 goes ahead of field 2.
            for (const Datum& preset : row.Field(2).items)
                rule->addPresetElement(preset.Field(0), preset.Field(1), preset.Field(3), preset.Field(2));
            return UnderFirstField(row, rule);
        });
}

Section CountControls() {
    const Section section = Listed(
        "limit", &Level::countControlConfigList,
        {Name<FlexElementType>("piece", Width::Int16), Byte("kinds"), Short("total"), Short("most").Or(0),
         Short("least").Or(0)},
        [](const CountControlConfig& rule) {
            return Row(rule.startFlexType, rule.subTypeCount, rule.maxGenCount, rule.maxExistCount, rule.minExistCount);
        },
        [](const Datum& row) {
            // The first two fields fill the nested part of the record, so they have a pair of
            // braces of their own.
            return CountControlConfig{{row.Field(0), row.Field(1)}, row.Field(2), row.Field(3), row.Field(4)};
        });
    // Empty limits are erased from the level as well as kept out of the file.
    return AfterTidying(
        [](Level& level) { std::erase_if(level.countControlConfigList, std::mem_fn(&CountControlConfig::IsEmpty)); },
        section);
}

Section Photos() {
    // The row has the direction before the picture and the record has them the other way round, so
    // fields 2 and 1 are crossed on reading.
    return Unique(Keyed(
        "photo", &Level::photoConfigDic, {Cell(), Direction(), Name<PhotoType>("picture", Width::Int16).Or(0)},
        [](int cell, PhotoConfig photo) { return Row(cell, photo.Direction, photo.Type); },
        [](const Datum& row) { return UnderFirstField(row, PhotoConfig{row.Field(2), row.Field(1)}); }));
}

Section Portals() {
    return Listed(
        "portal", &Level::portalConfigList, {Cell("entry"), Cell("exit")},
        [](PortalConfig portal) { return Row(portal.enterElementIndex, portal.exitElementIndex); },
        [](const Datum& row) { return PortalConfig{row.Field(0), row.Field(1)}; });
}

Section Routes() {
    // The key is written out although it can be derived, so a route stays under its key even if
    // that is not its first corner. A row without a key falls back to the first corner.
    return Keyed(
        "route", &Level::tileDirectionDic, {Cell("key").Derived(), Cells("corners")},
        [](int key, const auto& route) { return Row(key, route->keyPointIndexs); },
        [](const Datum& row) {
            auto route = std::make_shared<TileDirectionConfig>();
            for (const int corner : row.Field(1).Numbers()) route->addKeyPoint(corner);
            return std::pair(KeyOrFirstCell(row.Field(0), row.Field(1)), route);
        });
}

Section Conveyors() {
    // The points stored are those in editPointIndexList, and reading hands them to Init again. As
    // with routes, a missing key becomes the first of the cells.
    return Keyed(
        "conveyor", &Level::conveyorDic, {Cell("key").Derived(), Byte("step").Or(1), Cells()},
        [](int key, const auto& belt) { return Row(key, belt->Step, belt->editPointIndexList); },
        [](const Datum& row) {
            auto belt = std::make_shared<ConveyorConfig>();
            belt->Step = row.Field(1);
            belt->Init(row.Field(2).Numbers());
            return std::pair(KeyOrFirstCell(row.Field(0), row.Field(2)), belt);
        });
}

Section Blinds() {
    // The layout from version 3 on. It adds the flag that says which way the blinds run and keeps
    // each cell in one byte; the layout before it is the Spanning section under the same keyword.
    return Keyed(
        "blinds", &Level::blindsDic, {Cell("start", Width::Byte), Cell("end", Width::Byte), Flag("sideways")},
        [](int, const auto& blinds) { return Row(blinds->StartElementIndex, blinds->EndElementIndex, blinds->IsHor); },
        [](const Datum& row) {
            return UnderFirstField(row, std::make_shared<BlindsConfig>(row.Field(0), row.Field(1), row.Field(2)));
        });
}

Section PicnicCloths() {
    Section section = Keyed(
        "picnic", &Level::picnicClothDic,
        {Cell("start"), Cell("end"), Name<LevelCollectType>("thing", Width::Int16), Short("count"),
         Byte("priority").Or(1)},
        [](int, const auto& cloth) {
            return Row(cloth->StartElementIndex, cloth->EndElementIndex, cloth->collectType, cloth->collectCount,
                       cloth->collectPriority);
        },
        [](const Datum& row) {
            auto cloth = std::make_shared<PicnicClothConfig>(row.Field(0), row.Field(1));
            // The constructor takes the two cells alone, so the rest follows in a second call, in
            // the order of the columns: thing, count, priority.
            cloth->SetCollectData(row.Field(2), row.Field(3), row.Field(4));
            return UnderFirstField(row, cloth);
        });
    section.rule = [](const Datum& row) {
        // A resumed level keeps the count in one byte.
        if (const int count = row.Field(3); count > UINT8_MAX)
            Refuse("the picnic cloth on cell {0} must ask for 1 to 255 pieces, not {1}", row.Field(0).number, count);
        // It shows what it collects, and could never be filled with a kind that nothing is.
        if (const LevelCollectType thing = row.Field(2); !IsEnumMember(thing))
            Refuse("the picnic cloth on cell {0} collects no known thing {1}", row.Field(0).number, int(thing));
    };
    return section;
}

Section Origamis() {
    Section section = Keyed(
        "origami", &Level::origamiDic, {Cell(), Direction()},
        [](int, const auto& origami) { return Row(origami->leftUpIndex, origami->direction); },
        [](const Datum& row) {
            return UnderFirstField(row, std::make_shared<OrigamiConfig>(row.Field(0), row.Field(1)));
        });
    // It folds in one of four orders; any other direction leaves it no cells, and the board cannot be built.
    section.rule = [](const Datum& row) {
        // The range test relies on Up, Down, Left and Right standing side by side in
        // DirectionType, with Up first and Right last.
        if (const DirectionType fold = row.Field(1); !IsBetween(fold, DirectionType::Up, DirectionType::Right))
            Refuse("the origami on cell {0} must fold Up, Down, Left or Right, not {1}", row.Field(0).number,
                   int(fold));
    };
    return section;
}

// A colour box has a picture for each of its three strengths, or keeps its own.
Section ColorBoxPictures() {
    Section section = Setting("colorbox", &Level::colorBoxGenTypeConfigDic, "picture");
    section.rule = [](const Datum& row) {
        if (const ColorBoxHpType picture = row.Field(1); !IsEnumMember(picture))
            Refuse("the colour box on cell {0} has no picture {1}", row.Field(0).number, int(picture));
    };
    return section;
}

Section BedsideTables() {
    // A row with the cell alone stands for a pink table with 3 jewels.
    return Keyed(
        "bedside", &Level::bedsideTableConfigDic,
        {Cell(), Name<ColorType>("colour").Or(ColorType::Pink), Byte("count").Or(3)},
        [](int cell, BedsideTableConfig table) { return Row(cell, table.colorType, table.genJewelCount); },
        [](const Datum& row) { return UnderFirstField(row, BedsideTableConfig{row.Field(1), row.Field(2)}); });
}

Section Walls() {
    // A wall at the rim has a cell on one side and nothing on the other. The notation
    // CellOrOutside makes CheckDatum accept -1 for the missing one.
    const Column side = {"side", Width::Int16, Notation::CellOrOutside};
    return Listed(
        "wall", &Level::obstructConfigList, {side, side, Name<ObstructType>("kind").Or(ObstructType::WoodObstruct)},
        [](ObstructConfig wall) { return Row(wall.elementIndex1, wall.elementIndex2, wall.obstructType); },
        [](const Datum& row) { return ObstructConfig{row.Field(0), row.Field(1), row.Field(2)}; });
}

Section BowTies() {
    return Listed(
        "bowtie-graph", &Level::bowTieGraphList, {List("nodes", {Cell(), Cells("neighbours")})},
        [](const auto& graph) {
            // A node is written together with its neighbours, so the ties need no rows of their
            // own.
            return Row(MapEach(graph->Nodes, [](const auto& node) { return Row(node.Data, node.Neighbors); }));
        },
        [](const Datum& row) {
            auto graph = std::make_shared<UndirectedGraph<int>>();
            for (const Datum& node : row.Field(0).items)
                graph->Nodes.push_back({node.Field(0), node.Field(1).Numbers()});
            // The ties are checked once all the nodes are in, because a node may name one that
            // comes later in the row: 4 tied to 5, followed by 5 tied to 4. Checking while reading
            // would refuse the first of them.
            for (const auto& node : graph->Nodes)
                for (const int neighbour : node.Neighbors)
                    if (!UndirectedGraphU::CheckGraphContainValue(*graph, neighbour))
                        Refuse("cell {0} is tied to cell {1}, which is not in its group", node.Data, neighbour);
            return graph;
        });
}

Section Trains() {
    // The layer column came with version 1; the fallback of 0 serves rows that do not have it.
    return Keyed(
        "train", &Level::trainConfigDic,
        {Cell("key").Derived(), Short("hidden cars").Or(0), Byte("layer").Or(0).Since(1), Cells("corners")},
        [](int, const auto& train) {
            return Row(train->elementIndex, train->hideLen, train->layer, train->cornerIndexList);
        },
        [](const Datum& row) {
            auto train = UnpackPath<TrainConfig>(row.Field(3), "Train");
            // Set after the path is built, so that a stated key wins over the first corner. The
            // dictionary key is then read from elementIndex, which keeps the two equal.
            train->elementIndex = KeyOrFirstCell(row.Field(0), row.Field(3));
            train->hideLen = row.Field(1);
            train->layer = row.Field(2);
            return std::pair(train->elementIndex, train);
        });
}

Section ClockworkBoxes() {
    const Section section = Keyed(
        "clockwork", &Level::clockworkBoxConfigDic, WithSpecialWeights({Cell()}),
        [](int cell, const auto& box) {
            // The conditional packs the weights of boxes that are going to be stored and no
            // others. RowIf would build the row first, and PackSpecialWeights could then refuse
            // the level over a box that is left out anyway.
            return box->IsDefault() ? std::nullopt : std::optional(PackSpecialWeights(Row(cell), box->genConfigs));
        },
        [](const Datum& row) {
            return UnderFirstField(row, std::make_shared<ClockworkBoxConfig>(UnpackSpecialWeights(row)));
        });
    // Settings on a cell whose falling piece is not a clockwork box are not written.
    return Unique(
        OnlyOn([](const ElementConfig& cell) { return cell.flexType == FlexElementType::ClockworkBox; }, section));
}

Section PunchBoxes() {
    return Unique(Keyed(
        "punch", &Level::punchBoxConfigDic,
        {Cell("key").Derived(), Cell("start"), Cell("end"), Name<LevelCollectType>("thing"), Byte("priority"),
         Short("count")},
        [](int key, const auto& box) {
            return Row(key, box->StartElementIndex, box->EndElementIndex, box->collectType, box->collectPriority,
                       box->collectCount);
        },
        [](const Datum& row) {
            auto box = std::make_shared<PunchBoxConfig>(row.Field(1), row.Field(2));
            // SetCollectData takes the thing, the count and the priority, but the row has the
            // priority before the count, so field 5 goes ahead of field 4.
            box->SetCollectData(row.Field(3), row.Field(5), row.Field(4));
            // The start cell is wrapped in a row because KeyOrFirstCell looks for the first cell
            // of a list. With no key in the row, the box is filed under its start.
            return std::pair(KeyOrFirstCell(row.Field(0), Row(box->StartElementIndex)), box);
        }));
}

Section Televisions() {
    // Hit points, colour and programme have fallbacks, so a row may name the cell and just what
    // differs.
    const Section section = Keyed(
        "tv", &Level::tvConfigDic,
        {Cell(), Byte("hit points").Or(TVConfig::kDefaultHp), Byte("colour").Or(0),
         Column{"programme", Width::Int32, Notation::Colors}.Or(0)},
        [](int cell, const auto& tv) { return Row(cell, tv->HP, tv->colorType, tv->controledColor); },
        [](const Datum& row) {
            return UnderFirstField(row, std::make_shared<TVConfig>(TVConfig{row.Field(1), row.Field(2), row.Field(3)}));
        });
    // A television with default settings needs no record, so it is erased from the level before
    // the rows are made. The Unique mark goes on last and is not affected by the change to rows.
    return Unique(AfterTidying(
        [](Level& level) { level.tvConfigDic.erase_if([](const auto& entry) { return entry.second->IsDefault(); }); },
        section));
}

Section Jigsaws() {
    // The order is a field of its own, so it does not depend on where the group stands in the
    // list.
    return Listed(
        "jigsaw", &Level::jigsawGroupList, {Byte("order").Or(1), Cells()},
        [](const JigsawGroup& group) { return Row(group.groupIndex, group.list); },
        [](const Datum& row) { return JigsawGroup{row.Field(0), row.Field(1).Numbers()}; });
}

Section SlotMachines() {
    return Unique(Keyed(
        "slot", &Level::slotMachineConfigDic,
        WithSpecialWeights({Cell(), List("replaces", {Name<FlexElementType>("piece")}).Or(0)}),
        [](int, const auto& machine) {
            // The list of replaced pieces takes up one field however many it names, so the five
            // weights follow at index 2.
            return PackSpecialWeights(Row(machine->elementIndex, machine->replaceTypeList), machine->genConfigs);
        },
        [](const Datum& row) {
            auto machine = std::make_shared<SlotMachineConfig>(row.Field(0).number);
            machine->replaceTypeList = row.Field(1).Numbers<FlexElementType>();
            machine->genConfigs = UnpackSpecialWeights(row);
            return UnderFirstField(row, machine);
        }));
}

Section Plants() {
    return Keyed(
        "plant", &Level::lvyConfigDic, {Cells("corners")},
        [](int, const auto& plant) { return Row(plant->cornerIndexList); },
        [](const Datum& row) {
            auto plant = UnpackPath<LvyConfig>(row.Field(0), "Lvy");
            // There is no key column: a plant is filed under its first corner, and UnpackPath has
            // already refused a row with fewer than two.
            return std::pair(plant->cornerIndexList.front(), plant);
        });
}

Section MagicLamps() {
    return Listed(
        "lamps", &Level::magicLampList,
        {Name<MagicLampType>("cycle").Or(0), Name<MagicLampColor>("colour").Or(0), Cells()},
        [](const auto& lamp) {
            // A lamp group without cells is not stored.
            return RowIf(!lamp->areaIndexList.empty(), Row(lamp->type, lamp->color, lamp->areaIndexList));
        },
        [](const Datum& row) {
            return std::make_shared<MagicLampConfig>(row.Field(0), row.Field(1), row.Field(2).Numbers());
        });
}

Section MovingFrames() {
    // The direction falls back to Right, so two cells are enough for a frame that moves that way.
    const Section section = Listed(
        "frame", &Level::movingFrameList, {Cell("start"), Cell("end"), Direction().Or(DirectionType::Right)},
        [](MovingFrameConfig frame) { return Row(frame.startIndex, frame.endIndex, frame.direction); },
        [](const Datum& row) { return MovingFrameConfig{row.Field(0), row.Field(1), row.Field(2)}; });
    return Wide("移动边框配置数据不完整。", section);
}

Section FrameWalls() {
    Section section = CellList("frame-stop", &Level::movingFrameWalls);
    // Replaces the add that CellList made, in order to demand a cell whose tile type is None. The
    // tiles must be known by then, which the file's order provides: the board is among the core
    // sections and this one comes near the end. Section::Take has tested the cell against the
    // board before it calls this.
    section.add = [](Level& level, const Datum& row) {
        if (level.tileConfigArr.at(row.Field(0).number).tileType != TileType::None)
            Refuse("移动边框墙壁必须配置在有效的空格位置。");
        level.movingFrameWalls.push_back(row.Field(0));
    };
    return Wide("移动边框墙壁配置数据不完整。", section);
}

// ---- The order of the file ----

// Every file holds these.
std::vector<Section> CoreSections() {
    using L = Level;
    // The place in this list is the place in the file, so moving a section changes the format. One
    // that joined later names its versions through InVersions, as tophat-area does with 2. The
    // entry for the cells has no columns or rows here; its shape Board sets it apart, and
    // FindSection passes over it.
    return {
        CellList("screen", &L::mapScreenElementIndexList),
        ColorWeights(),
        Goals(),
        Section{.keyword = "cells", .shape = Shape::Board},
        CommonChances(),
        CustomChances(),
        CustomPresets(),
        CountControls(),
        Photos(),
        OnlyOn(&ElementConfig::IsBearBox, Setting("bear", &L::bearBoxGenTypeConfigDic, "inhabited")),
        Setting("magicbox", &L::magicBoxConfigDic, "direction"),
        LevelWideSpawnList("tin-drop", &L::tinCanConfig, false),
        CellSpawnLists("tin", &L::tinCanConfigDic, Width::Byte, false),
        Portals(),
        Anchored("milk", &L::milkBasketConfigDic),
        Anchored("fishtank", &L::bigFishTankConfigDic),
        Anchored("umbrella", &L::explodeUmbrellaConfigDic, {Name<LargeElementType>("kind", Width::Int16)},
                 &ExplodeUmbrellaConfig::umbrellaType),
        Anchored("tnt", &L::tntConfigDic),
        Routes(),
        Conveyors(),
        InVersions(0, 2, Spanning("blinds", &L::blindsDic)),
        InVersions(3, L::version, Blinds()),
        PicnicCloths(),
        Spanning("tape", &L::tapeMeasureDic),
        Spanning("column", &L::stoneColumnDic),
        Spanning("tape2", &L::tapeMeasure2Dic),
        Origamis(),
        LevelWideSpawnList("snow-drop", &L::snowConfig, true),
        CellSpawnLists("snow", &L::snowConfigDic, Width::Int16, true),
        ColorBoxPictures(),
        OnlyOn(&ElementConfig::IsBedsideTable, BedsideTables()),
        OnlyOn(&ElementConfig::IsHamsterBox, CellList("hamster", &L::hamsterConfigList)),
        Walls(),
        BowTies(),
        OneRow("counters", {Byte("bears"), Byte("colour boxes").Or(0)}, &L::bearBoxGenBearCount, &L::colorBoxGenCount),
        TargetAreas("bubble-area", &L::bubbleMachineTargetAreaDic),
        TargetAreas("bedside-area", &L::bedsideTableTargetAreaDic),
        TargetAreas("gummy-area", &L::bigGummyExceptTargetAreaDic),
        TargetAreas("incubator-area", &L::incubatorTargetAreaDic),
        InVersions(2, L::version, TargetAreas("tophat-area", &L::topHatTargetAreaDic)),
        Anchored("balloons", &L::balloonBoxConfigDic,
                 {Name<BallonBoxColorType>("colours").Or(BallonBoxColorType::FixedFourColor)},
                 &BalloonBoxConfig::ballonBoxColorType),
        Anchored("safe", &L::safeBoxConfigDic),
        Anchored("snowman", &L::snowmanConfigDic),
        Anchored("gummy", &L::bigGummyConfigDic, {Short("flat").Or(50), Short("upright").Or(50)},
                 &BigGummyConfig::weight_H, &BigGummyConfig::weight_V),
        Anchored("incubator", &L::incubatorConfigDic),
        Anchored("neon", &L::neonLightConfigDic,
                 {Name<NeonLightCircleColorType>("cycle").Or(0), Name<ColorType>("colour").Or(0)},
                 &NeonLightConfig::circleColorType, &NeonLightConfig::startColorType),
        Groups("cabinets", &L::keyCabinetList),
    };
}

std::vector<Section> AllSections() {
    using L = Level;
    // The optional sections have to follow the core ones: a file that ends early lacks all that
    // comes after that point, so what may be missing must stand last.
    std::vector<Section> all = CoreSections();
    // A file written before a kind existed ends early.
    const auto addOptional = [&](int sinceVersion, std::vector<Section> sections) {
        for (Section& section : sections) {
            section.optional = true;
            all.push_back(InVersions(sinceVersion, L::version, std::move(section)));
        }
    };
    // These belong to the format from version 0 on, yet a file may end before any of them.
    addOptional(0, {Trains(), Anchored("booth", &L::shootingTargetBoxConfigDic), ClockworkBoxes()});
    addOptional(2, {
                       PunchBoxes(),
                       Televisions(),
                       Jigsaws(),
                       OneRow("recount", {Byte("on").Or(1)}, &L::autoCaculateGoalCount),
                       Groups("belt", &L::toyConveyorBeltList),
                       Anchored("mole", &L::moleConfigDic),
                       SlotMachines(),
                       OnlyOn(&ElementConfig::IsDogHouse, Setting("dog", &L::dogHouseGenTypeConfigDic, "inhabited")),
                       Unique(Anchored("hive", &L::hiveConfigDic)),
                   });
    addOptional(3,
                {
                    Roads("ducks", &L::duckGroupList),
                    Plants(),
                    Unique(Anchored("whale", &L::whaleBoxConfigDic)),
                    Unique(Anchored("henhouse", &L::henhouseConfigDic, {Byte("pair").Or(1)}, &HenhouseConfig::pairId)),
                    Unique(Anchored("chicken", &L::chickenConfigDic, {Byte("pair").Or(1)}, &ChickenConfig::pairId)),
                    Unique(Setting("cannon", &L::snowCannonDirectionDic, "direction")),
                });
    // The second half of the cannons' section, so a file cannot end before it.
    all.push_back(InVersions(3, L::version, TargetAreas("cannon-area", &L::snowCannonTargetAreaDic)));

    addOptional(3, {
                       Unique(Anchored("tesla", &L::teslaConfigDic, {Short("batteries").Or(1), Byte("priority").Or(1)},
                                       &TeslaConfig::collectCount, &TeslaConfig::collectPriority)),
                       Spanning("slab", &L::slabstoneDic),
                       Unique(Anchored("gacha", &L::gachaConfigDic, {Flag("large"), Flag("open")},
                                       &GachaConfig::isLarge, &GachaConfig::isOpening)),
                       MagicLamps(),
                       Spanning("lampmaker", &L::lampGeneratorDic),
                       TargetAreas("lampmaker-area", &L::lampGeneratorTargetAreaDic),
                       MovingFrames(),
                       FrameWalls(),
                   });
    return all;
}

void CheckDatum(const Level& level, const Column& column, const Datum& datum) {
    // -1 stands for no cell here. It passes where the key is still to be derived or the column
    // allows the outside, and is refused in other cell columns.
    const bool excused = datum.number == -1 && (column.derived || column.notation == Notation::CellOrOutside);
    if (column.IsCell() && !excused && !level.IsOnBoard(datum.number))
        Refuse("{0} {1} is off the board", column.name, datum.number);
    // Goes down into lists. With one item column the items are bare values and are checked as they
    // are; with several, an item is a row and its field i belongs to item column i. A bow tie node
    // is a cell and a list of neighbours, so the calls nest until the neighbours themselves are
    // checked.
    for (const Datum& item : datum.items)
        for (size_t i = 0; i < column.item.size(); ++i)
            CheckDatum(level, column.item[i], column.item.size() == 1 ? item : item.Field(i));
}

// The member is a template argument, so the two lambdas need no capture. Datum(code) converts to
// the type of the member, whether an enum or a number.
template <auto kMember>
constexpr CellField OfTile(int absent) {
    return {Width::Byte, absent, [](const TileConfig& tile, const ElementConfig&) { return int(tile.*kMember); },
            [](TileConfig& tile, ElementConfig&, int code) { tile.*kMember = Datum(code); }, nullptr};
}

// Leaves the known test unset, so CheckCodes accepts any code in such a field. OfBuiltElement adds
// the test.
template <auto kMember>
constexpr CellField OfElement(Width width, const char* jsonKey, int absent = 0) {
    return {width, absent, [](const TileConfig&, const ElementConfig& element) { return int(element.*kMember); },
            [](TileConfig&, ElementConfig& element, int code) { element.*kMember = Datum(code); }, jsonKey};
}

// A layer whose pieces are made from their code: one of a kind that nothing is has no picture to be made from.
template <auto kMember>
constexpr CellField OfBuiltElement(Width width, const char* jsonKey) {
    using Kind = std::remove_cvref_t<decltype(std::declval<ElementConfig&>().*kMember)>;
    CellField field = OfElement<kMember>(width, jsonKey);
    field.known = [](int code) { return IsEnumMember(Kind(code)); };
    return field;
}

}

// Returns a changed copy, so calls can be chained and the column they start from stays as it was.
// Taking a Datum lets the fallback be a number or an enum.
Column Column::Or(Datum value) const {
    Column column = *this;
    column.fallback = value.number;
    return column;
}

// Does more than Or(kDerived): the flag is what lets CheckDatum accept -1 in a cell column.
Column Column::Derived() const {
    Column column = Or(kDerived);
    column.derived = true;
    return column;
}

Column Column::Since(int version) const {
    Column column = *this;
    column.sinceVersion = version;
    return column;
}

// The columns are checked first and the rule for the row as a whole comes last, so a rule can take
// the cells in the row to be on the board.
void Section::Check(const LevelConfig& level, const Datum& row) const {
    for (size_t i = 0; i < columns.size(); ++i) CheckDatum(level, columns[i], row.Field(i));
    CheckRule(row);
}

// The checks come before add, so a row that fails them leaves the level as it was. A repeat shows
// in a size that does not grow, because the add of a keyed section replaces the record under an
// equal key: 3 records stay 3. A list grows with any row and cannot be caught by this, and a
// OneRow section reports 1 both times, so it is exempt.
void Section::Take(LevelConfig& level, const Datum& row, bool refuseRepeats) const {
    Check(level, row);
    const size_t before = size(level);
    add(level, row);
    if (refuseRepeats && shape != Shape::OneRow && size(level) == before)
        Refuse("{0} {1} is given twice", columns[0].name, row.Field(0).number);
}

// Built at the first call and kept unchanged until the program ends, so the pointers that
// FindSection hands out stay valid.
const std::vector<Section>& Sections() {
    static const std::vector<Section> sections = AllSections();
    return sections;
}

// A keyword alone may fit two sections, so the version takes part in the choice. The board is
// passed over even when its keyword is asked for. Null means that nothing fits, and callers have
// to expect it.
const Section* FindSection(std::string_view keyword, int version) {
    for (const Section& section : Sections())
        if (section.keyword == keyword && section.IsIn(version) && section.shape != Shape::Board) return &section;
    return nullptr;
}

std::span<const CellField> CellFields() {
    // Static, because the span returned does not own the fields. The second argument of OfTile is
    // the code that counts as nothing set, which for both directions is Down and not 0.
    static const CellField kFields[] = {
        OfTile<&TileConfig::tileType>(0),
        OfTile<&TileConfig::moveFromDirection>(int(DirectionType::Down)),
        OfTile<&TileConfig::moveToDirection>(int(DirectionType::Down)),
        OfBuiltElement<&ElementConfig::flexType>(Width::Int16, nullptr),
        OfElement<&ElementConfig::specialType>(Width::Byte, "SpecialConfig"),
        OfBuiltElement<&ElementConfig::barrierType>(Width::Int16, "BarrierConfig"),
        OfElement<&ElementConfig::largeType>(Width::Int16, "LargeConfig"),
        OfBuiltElement<&ElementConfig::groundType>(Width::Byte, "GroundConfig"),
        OfBuiltElement<&ElementConfig::surroundType>(Width::Byte, "SurroundConfig"),
        OfElement<&ElementConfig::coverType>(Width::Byte, "CoverConfig"),
        OfBuiltElement<&ElementConfig::skyType>(Width::Byte, "SkyConfig"),
        OfElement<&ElementConfig::appendType>(Width::Byte, "AppendConfig"),
        OfElement<&ElementConfig::BubbleMachineGenBubbleCount>(Width::Int16, nullptr,
                                                               QVConst::BubbleMachineGenBubbleDefaultCount),
    };
    return kFields;
}

// Supplies what a file may leave out. Weights that are already there stay, including the zeros
// that ColorWeights writes. The goals are padded to kSlots, and the max keeps a longer list from
// being cut.
void Complete(LevelConfig& level) {
    for (const int color : ColorsOf(level)) level.colorWeightDic.TryAdd(color, Level::kSharedWeight);
    std::vector<LevelTarget>& goals = level.levelTargetConfig.levelTargetList;
    goals.resize(std::max<size_t>(goals.size(), LevelTargetConfig::kSlots));
}

void CheckFootprints(const LevelConfig& level) {
    // A footprint with -1 in it has a cell that fell outside the board. The message names the
    // highest cell, which is a real one as long as part of the object is on the board: cells -1, 8
    // and 17 are reported as cell 17.
    for (const AreaConfig* footprint : level.Footprints())
        if (footprint->Contain(-1))
            Refuse("the object on cell {0} reaches over the edge of the board",
                   std::ranges::max(footprint->areaIndexList));
}

// Needs the finished level, with both cell arrays filled for the whole board, as it walks the
// cells from 0 to mapGridCount() - 1.
void CheckCodes(const LevelConfig& level) {
    if (!IsEnumMember(level.levelDifficultyType))
        Refuse("the difficulty {0} is none that the game knows", int(level.levelDifficultyType));
    for (const LevelTarget& goal : level.levelTargetConfig.levelTargetList)
        if (!IsEnumMember(goal.collectType))
            Refuse("a goal asks for {0}, a kind of thing that nothing is", int(goal.collectType));
    for (int cell = 0; cell < level.mapGridCount(); ++cell)
        for (const CellField& field : CellFields()) {
            const int code = field.get(level.tileConfigArr.at(cell), level.elementConfigArr.at(cell));
            // A code equal to absent passes even if the enum has no such member, and a field
            // without a known test is not judged.
            if (field.known && code != field.absent && !field.known(code))
                Refuse("cell {0} holds {1}, a kind of thing that nothing is", cell, code);
        }
}

void StartBoard(LevelConfig& level, int rows, int cols) {
    // The product is capped because cell numbers are stored in two bytes: 255 by 128 is 32640 and
    // passes, 255 by 129 is 32895 and is refused. The single limits are tested first, so the
    // product stays at 65025 or less and cannot overflow.
    if (rows < 1 || cols < 1 || rows > UINT8_MAX || cols > UINT8_MAX || rows * cols > INT16_MAX)
        Refuse("a board cannot have {0} rows and {1} columns", rows, cols);
    // Done while the value is still zero, so a difficulty that was read before the board is kept.
    if (level.levelDifficultyType == LevelDifficultyType{}) level.levelDifficultyType = LevelDifficultyType::Normal;
    level.CreateBoard(rows, cols);
}

// Gives back the finished level, or null after logging the reason when the reader refuses the
// file. Other kinds of exception pass through to the caller. The id is set before read runs, so
// the reader can use it.
std::shared_ptr<LevelConfig> ReadOrRefuse(int levelId, const std::function<void(LevelConfig&)>& read) {
    // The cells of a level are worked out in its own board's size while it is read; the board in play, if any, is
    // another, and whoever builds this one gives it its size.
    struct BoardSizeKept {
        // Taken when the guard is made, ahead of any call to read. The destructor puts the size
        // back on each way out: the finished level, the null after a refusal, and an exception
        // that is not caught here.
        const int rows = ElementU::MapRow;
        const int cols = ElementU::MapCol;
        ~BoardSizeKept() { ElementU::SetMapSize(rows, cols); }
    } kept;
    try {
        auto level = std::make_shared<LevelConfig>();
        level->levelId = levelId;
        read(*level);
        return level;
    } catch (const LevelFormatError& error) {
        Log::Error("Level {0} cannot be read: {1}", levelId, error.what());
        return nullptr;
    }
}

}
