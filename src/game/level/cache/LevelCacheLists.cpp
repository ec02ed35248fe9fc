/*
 * Keeps the lists of multi-cell objects in the unfinished-level file, driven by one table that
 * ties each list's entry layout to the LevelCacheData field it fills. On reading, ReadEntry builds
 * generic records, and the list's store function casts the batch to the field's own type. On
 * writing, load gives the generic records back and WriteEntry lays out their bytes. The two entry
 * functions must stay mirror images, because an entry carries no length or tag of its own.
 */
#include "game/level/cache/LevelCacheLists.h"

#include "game/level/cache/LevelCacheData.h"

using namespace CacheData;
using namespace BytesU;

namespace LevelCacheLists {
namespace {

template <class T>
Records Widen(const CacheData::Records<T>& typed) {
    return {typed.begin(), typed.end()};
}

// Keeps the entries whose real type is T, in order, and silently drops the others, null ones
// included. The record that MakeEntry builds for a list's layout therefore has to fit the T of its
// field, or the list would arrive empty.
template <class T>
CacheData::Records<T> Narrow(const Records& records) {
    CacheData::Records<T> typed;
    typed.reserve(records.size());
    for (const auto& record : records) {
        if (auto shaped = std::dynamic_pointer_cast<T>(record)) typed.push_back(std::move(shaped));
    }
    return typed;
}

// A list that every file has.
template <class T>
List Always(std::string_view name, Entry entry, LargeElementType kind, CacheData::Records<T> LevelCacheData::* field) {
    // The load side wraps even an empty list in an optional, so such a list never looks absent.
    return {name,
            entry,
            kind,
            false,
            false,
            [field](LevelCacheData& data, Records records) { data.*field = Narrow<T>(records); },
            [field](const LevelCacheData& data) { return std::optional(Widen(data.*field)); }};
}

// A list that older files may lack: it stays unset when they do.
template <class T>
List Late(std::string_view name, Entry entry, LargeElementType kind,
          std::optional<CacheData::Records<T>> LevelCacheData::* field, bool isSecondVersion = true) {
    return {name,
            entry,
            kind,
            true,
            isSecondVersion,
            [field](LevelCacheData& data, Records records) { data.*field = Narrow<T>(records); },
            [field](const LevelCacheData& data) {
                // Storing an empty batch still sets the field, so a list without entries loads as
                // empty, while nullopt means that nothing was stored.
                return data.*field ? std::optional(Widen(*(data.*field))) : std::nullopt;
            }};
}

// Packs two values of 0 to 15 into one byte: low 3 and high 5 give 3 | 80 = 83. Higher bits are
// masked off, so 17 would be kept as 1.
int Nibbles(int low, int high) { return (low & 0xF) | (high & 0xF) << 4; }

} // namespace

const std::vector<List>& All() {
    using enum LargeElementType;
    using D = LevelCacheData;
    // The order is part of the file format: moving or inserting a row would make existing files be
    // read against the wrong lists. Late rows stay behind the others, since an older file can stop
    // before them. The table is built once, so the pointers that Of hands out stay valid.
    static const std::vector<List> lists = {
        Always("origamisArr", Entry::IndexHp, None, &D::origamisArr),
        Always("picnicClothArr", Entry::IndexHp, None, &D::picnicClothArr),
        Always("blindArr", Entry::IndexHp, None, &D::blindArr),
        Always("milkBasketArr", Entry::IndexHp, MilkBasket, &D::milkBasketArr),
        Always("tapeMeasureArr", Entry::IndexHp, TapeMeasure, &D::tapeMeasureArr),
        Always("tntArr", Entry::TNT, TNT, &D::tntArr),
        Always("safeBoxArr", Entry::IndexHp, SafeBox, &D::safeBoxArr),
        Always("balloonBoxArr", Entry::Balloon, BalloonBox, &D::balloonBoxArr),
        Always("snowmanArr", Entry::IndexHp, SnowMan, &D::snowmanArr),
        Always("bigGummyArr", Entry::IndexHp, BigGummy, &D::bigGummyArr),
        Always("incubatorArr", Entry::IndexHp, Incubator, &D::incubatorArr),
        Always("neonLightArr", Entry::Neon, NeonLight, &D::neonLightArr),
        Always("stoneColumnArr", Entry::IndexHp, StoneColumn, &D::stoneColumnArr),
        Always("trainArr", Entry::IndexHp, Train, &D::trainArr),
        Always("shootingTargetArr", Entry::IndexHp, ShootingTargetBox, &D::shootingTargetArr),
        Always("punchBoxArr", Entry::IndexHp, PunchBox, &D::punchBoxArr),
        Always("moleArr", Entry::IndexHp, Mole, &D::moleArr),
        Always("slotMachineArr", Entry::Slot, SlotMachine, &D::slotMachineArr),
        Always("midGummyArr", Entry::MidGummy, MidGummy, &D::midGummyArr),
        Late("hiveArr", Entry::IndexHp, Hive, &D::hiveArr, false),
        Late("whaleBoxArr", Entry::IndexHp, WhaleBox, &D::whaleBoxArr),
        Late("henhouseArr", Entry::IndexHp, Henhouse, &D::henhouseArr),
        Late("teslaArr", Entry::Tesla, Tesla, &D::teslaArr),
        Late("gachaArr", Entry::Gacha, Gacha, &D::gachaArr),
        Late("lampGeneratorArr", Entry::IndexHp, LampGenerator, &D::lampGeneratorArr),
    };
    return lists;
}

const List* Of(LargeElementType kind) {
    const auto& lists = All();
    const auto found = std::ranges::find(lists, kind, &List::kind);
    // Three rows carry None, and the search would stop at the first of them, so None is refused
    // here. A kind without a row, such as TapeMeasure2, gives null as well.
    return kind != LargeElementType::None && found != lists.end() ? &*found : nullptr;
}

std::shared_ptr<ElementRecord> MakeEntry(Entry entry) {
    switch (entry) {
    case Entry::IndexHp: return std::make_shared<ElementData_Other>();
    case Entry::TNT: return std::make_shared<ElementData_TNT>();
    case Entry::Balloon: return std::make_shared<ElementData_BallonBox>();
    case Entry::Neon: return std::make_shared<ElementData_NeonLight>();
    case Entry::Slot: return std::make_shared<ElementData_SlotMachine>();
    case Entry::MidGummy: return std::make_shared<ElementData_MidGummy>();
    case Entry::Tesla: return std::make_shared<ElementData_Tesla>();
    case Entry::Gacha: return std::make_shared<ElementData_Gacha>();
    }
    return nullptr;
}

// The reference casts throw std::bad_cast when the record is not of the layout's type; IndexHp
// takes any record, as it needs only the base fields.
void WriteEntry(Entry entry, const ElementRecord& record, Buffer& bytes) {
    WriteByte(record.elementIndex, bytes);
    switch (entry) {
    case Entry::IndexHp: return WriteByte(record.showHp, bytes);
    case Entry::TNT: return WriteByte(dynamic_cast<const ElementData_TNT&>(record).lightColorMask, bytes);
    case Entry::Balloon: {
        const auto& cleared = dynamic_cast<const ElementData_BallonBox&>(record).hasClearList;
        // The count has only four bits, so cells past the fifteenth are not written. Three cleared
        // cells with 2 hit points give 3 | 32 = 35, then the three cells.
        const int count = std::min<int>(int(cleared.size()), 0xF);
        WriteByte(Nibbles(count, record.showHp), bytes);
        for (int i = 0; i < count; ++i) WriteByte(cleared[i], bytes);
        return;
    }
    case Entry::Neon:
        return WriteByte(Nibbles(dynamic_cast<const ElementData_NeonLight&>(record).color, record.showHp), bytes);
    case Entry::Slot:
        return WriteByte(Nibbles(dynamic_cast<const ElementData_SlotMachine&>(record).specialType, record.showHp),
                         bytes);
    case Entry::MidGummy:
        return WriteByte(Nibbles(dynamic_cast<const ElementData_MidGummy&>(record).direction, record.showHp), bytes);
    case Entry::Tesla:
        // The field is unsigned, so a count below zero is written as 0.
        WriteUInt16(std::max(0, dynamic_cast<const ElementData_Tesla&>(record).needCollectCount), bytes);
        return WriteByte(record.showHp, bytes);
    case Entry::Gacha:
        WriteByte(record.showHp, bytes);
        return WriteByte(dynamic_cast<const ElementData_Gacha&>(record).isOpening, bytes);
    }
}

std::shared_ptr<ElementRecord> ReadEntry(Entry entry, View bytes, int& pos) {
    auto record = MakeEntry(entry);
    record->elementIndex = ReadByte(bytes, pos);
    // The TNT layout has no hit points; its second byte is the candle mask.
    record->hasHp = entry != Entry::TNT;
    // Undoes Nibbles: 83 gives 3 in low and 5 hit points. The low half lands directly in the
    // caller's field through the reference.
    const auto readNibbles = [&](int& low) {
        const int packed = ReadByte(bytes, pos);
        low = packed & 0xF;
        record->showHp = packed >> 4;
    };
    switch (entry) {
    case Entry::IndexHp: record->showHp = ReadByte(bytes, pos); break;
    case Entry::TNT: dynamic_cast<ElementData_TNT&>(*record).lightColorMask = ReadByte(bytes, pos); break;
    case Entry::Balloon: {
        auto& box = dynamic_cast<ElementData_BallonBox&>(*record);
        int count = 0;
        readNibbles(count);
        for (int i = 0; i < count; ++i) box.hasClearList.push_back(ReadByte(bytes, pos));
        break;
    }
    case Entry::Neon: readNibbles(dynamic_cast<ElementData_NeonLight&>(*record).color); break;
    case Entry::Slot: readNibbles(dynamic_cast<ElementData_SlotMachine&>(*record).specialType); break;
    case Entry::MidGummy: readNibbles(dynamic_cast<ElementData_MidGummy&>(*record).direction); break;
    case Entry::Tesla:
        dynamic_cast<ElementData_Tesla&>(*record).needCollectCount = ReadUInt16(bytes, pos);
        record->showHp = ReadByte(bytes, pos);
        break;
    case Entry::Gacha:
        record->showHp = ReadByte(bytes, pos);
        dynamic_cast<ElementData_Gacha&>(*record).isOpening = ReadByte(bytes, pos);
        break;
    }
    return record;
}

} // namespace LevelCacheLists
