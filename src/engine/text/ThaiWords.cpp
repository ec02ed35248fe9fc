/*
 * Splits a run of Thai by dynamic programming over a fixed word list. The list is decoded once
 * into a set of code-point strings. The splitter walks the text from left to right, keeps for each
 * position the best reading that ends there, and then follows the back links from the end to
 * collect the words. No position is a dead end, because an unknown character also counts as a
 * step.
 */
#include "engine/text/ThaiWords.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

// The words of the game's texts that a line may not split, and the short ones round them. A word that is missing
// only leaves its characters to the syllable rules of the line breaker.
constexpr std::string_view kWords[] = {
    // Loanwords
    "ซูเปอร์",
    "บูสเตอร์",
    "แอปเปิล",
    "คอมโบ",
    "โปรไฟล์",
    "วิดีโอ",
    "อีโมจิ",
    "ออนไลน์",
    "แบนเนอร์",
    "อัปเดต",
    "เลเวล",
    "พาวเวอร์",
    "พาวเวอร์อัป",
    "โคลเวอร์",
    "เคลียร์",
    "ไอเทม",
    "ป๊อปอัป",
    "คอลัมน์",
    "ลุค",
    "เค้ก",
    "พาย",
    // Things on the board and in the garden
    "ลูกบอล",
    "ระเบิด",
    "กระจก",
    "ประตู",
    "น้ำแข็ง",
    "ตะเกียง",
    "ดอกไม้",
    "ใบไม้",
    "เครื่องบิน",
    "กระถาง",
    "ตะกร้า",
    "กระต่าย",
    "สี่เหลี่ยม",
    "หยดน้ำ",
    "กระดาน",
    "ต้นไม้",
    "แผ่นหิน",
    "เรือนกระจก",
    "รั้ว",
    "ชิ้น",
    "พิเศษ",
    "ฤดู",
    "ร่วง",
    "ผลิ",
    "ผล",
    "หิน",
    "แผ่น",
    "โบว์",
    "หูกระต่าย",
    "โฆษณา",
    "รางวัล",
    "ด่าน",
    "ห้อง",
    "หน้าจอ",
    // Everyday words
    "สี",
    "ลูก",
    "ทุก",
    "เป็น",
    "จน",
    "กว่า",
    "จนกว่า",
    "คุณ",
    "จะ",
    "แพ้",
    "ที่",
    "สร้าง",
    "ของ",
    "หาย",
    "ไป",
    "แล้ว",
    "ใกล้",
    "เปิด",
    "เล่น",
    "เลือก",
    "เริ่ม",
    "พร้อม",
    "สลับ",
    "นี้",
    "ลง",
    "เพื่อ",
    "เรียง",
    "สาม",
    "สี่",
    "ห้า",
    "แถว",
    "ได้",
    "แตะ",
    "จุด",
    "เก็บ",
    "ให้",
    "ครบ",
    "ซื้อ",
    "ใช้",
    "ไม่",
    "มี",
    "ระหว่าง",
    "และ",
    "หรือ",
    "ใหม่",
    "มา",
    "การ",
    "แต่ละ",
    "ครั้ง",
    "อีก",
    "อีกครั้ง",
    "ลอง",
    "โปรด",
    "เมื่อ",
    "เต็ม",
    "หมุน",
    "เพิ่ม",
    "ดู",
    "ด้วย",
    "อยู่",
    "ยัง",
    "ตลอดกาล",
    "ต่อไป",
    "ด้านล่าง",
    "ทั้ง",
    "ต้องการ",
    "ใส่",
    "ใน",
    "สำหรับ",
    "วาง",
    "ไว้",
    "กลับ",
    "กระโดด",
    "โยน",
    "ทิ้ง",
    "รอบ",
    "มัน",
    "โจมตี",
    "ตอน",
    "รับ",
    "ว่างเปล่า",
    "ตาม",
    "อัน",
    "สอง",
    "เข้าหากัน",
    "ทาง",
    "ซ้าย",
    "ขวา",
    "วันละ",
    "ร้อย",
    "กิน",
    "เรา",
    "เท่านั้น",
    "ถู",
    "เหนือ",
    "แก้ไข",
    "ถูก",
    "ตอนนี้",
    "หมด",
    "ต่อ",
    "เติม",
    "หนึ่ง",
    "ช่อง",
    "บน",
    "สายพาน",
    "หลัง",
    "เดิน",
    "เลื่อน",
    "ของขวัญ",
    "กล่อง",
};

// Decoded from UTF-8 on the first call, so that slices of the caller's UTF-32 text can be looked
// up directly.
const std::unordered_set<std::u32string>& Words() {
    static const std::unordered_set<std::u32string> words = [] {
        std::unordered_set<std::u32string> decoded;
        for (const std::string_view word : kWords) decoded.insert(Strings::DecodeUtf8(word));
        return decoded;
    }();
    return words;
}

// Counted in code points, not bytes. It bounds the inner loop of the split, so the lookups grow
// with the text's length and not with its square. The list must hold at least one word, as an
// empty range has no maximum.
size_t LongestWord() {
    static const size_t longest = std::ranges::max(Words(), {}, &std::u32string::size).size();
    return longest;
}

// How good a reading of the text up to here is: fewer unknown characters first, then fewer words.
struct Reading {
    // The worst count there is, so that the first offer for a position replaces it.
    size_t unknown = SIZE_MAX;
    size_t words = 0;
    size_t from = 0;
    bool known = false;
    bool operator<(const Reading& other) const {
        return unknown != other.unknown ? unknown < other.unknown : words < other.words;
    }
};

}

std::vector<ThaiWord> SplitThaiWords(std::u32string_view text) {
    std::vector<Reading> best(text.size() + 1);
    best[0] = {.unknown = 0};
    // The comparison is strict: of two equal readings the one offered first stays, which is the
    // one whose last word begins further left.
    const auto offer = [&](size_t end, Reading reading) {
        if (reading < best[end]) best[end] = reading;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // Final by now, since offers go to later positions only.
        const Reading& here = best[i];
        offer(i + 1, {.unknown = here.unknown + 1, .words = here.words + 1, .from = i});
        // Starts at 2, so a one-character entry in the list would never match. For "จนกว่า" the
        // whole word reaches position 6 as one word, and "จน" plus "กว่า", offered later with two,
        // loses.
        for (size_t length = 2; length <= LongestWord() && i + length <= text.size(); ++length)
            if (Words().contains(std::u32string(text.substr(i, length))))
                offer(i + length, {.unknown = here.unknown, .words = here.words + 1, .from = i, .known = true});
    }
    std::vector<ThaiWord> words;
    // Each `from` lies before its end, so this stops at 0; an empty text gives no words.
    for (size_t end = text.size(); end > 0; end = best[end].from)
        words.push_back({.begin = best[end].from, .length = end - best[end].from, .known = best[end].known});
    std::ranges::reverse(words);
    return words;
}
