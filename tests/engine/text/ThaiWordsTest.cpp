/*
 * Checks how Thai, written without spaces between words, is split into words. Read turns the split
 * into one string, with bars between words and brackets around unknown stretches, so the table can
 * compare a whole phrase at once.
 */
#include "engine/text/ThaiWords.h"
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

namespace {

// The words as they are read, an unknown stretch of characters in brackets.
std::string Read(std::string_view text) {
    // Word positions count code points, not bytes, so pieces are cut from the decoded text and
    // encoded again.
    const std::u32string codes = Strings::DecodeUtf8(text);
    std::string read, unknown;
    for (const ThaiWord& word : SplitThaiWords(codes)) {
        const std::string piece = Strings::EncodeUtf8(std::u32string_view(codes).substr(word.begin, word.length));
        if (!word.known) {
            // Neighbouring unknown pieces are gathered and written as one bracket when a known
            // word or the end comes. For ขอบคุณ, ขอบ waits here until คุณ is found, which gives
            // [ขอบ]|คุณ.
            unknown += piece;
            continue;
        }
        if (!unknown.empty()) read += (read.empty() ? "[" : "|[") + std::exchange(unknown, "") + "]";
        read += (read.empty() ? "" : "|") + piece;
    }
    // A phrase that ends in unknown characters has no known word after it to write them out.
    if (!unknown.empty()) read += (read.empty() ? "[" : "|[") + unknown + "]";
    return read;
}

}

TEST(ThaiWords, ReadsTheGamesPhrasesWordByWord) {
    // In the fourth phrase สี่ is a word of its own before ลูก, yet the same letters later belong
    // to สี่เหลี่ยม.
    const std::pair<std::string_view, std::string_view> phrases[] = {
        {"ลูกบอลสีซูเปอร์", "ลูกบอล|สี|ซูเปอร์"},
        {"ใช้ซื้อบูสเตอร์", "ใช้|ซื้อ|บูสเตอร์"},
        {"สลับแอปเปิลลูกนี้ลงเพื่อเรียงแอปเปิลสามลูก", "สลับ|แอปเปิล|ลูก|นี้|ลง|เพื่อ|เรียง|แอปเปิล|สาม|ลูก"},
        {"เรียงสี่ลูกเป็นสี่เหลี่ยมได้เครื่องบิน", "เรียง|สี่|ลูก|เป็น|สี่เหลี่ยม|ได้|เครื่องบิน"},
        {"แตะชิ้นพิเศษเพื่อจุดระเบิด", "แตะ|ชิ้น|พิเศษ|เพื่อ|จุด|ระเบิด"},
        {"เคลียร์กระจกทุกแผ่น", "เคลียร์|กระจก|ทุก|แผ่น"},
        {"วิดีโอระหว่างด่านจะหายไปตลอดกาล", "วิดีโอ|ระหว่าง|ด่าน|จะ|หาย|ไป|ตลอดกาล"},
        // The longest word wins over its parts, and what the list lacks is left as it stands.
        {"หูกระต่าย", "หูกระต่าย"},
        {"ลูกบอลจะว่างเปล่าอีกครั้ง", "ลูกบอล|จะ|ว่างเปล่า|อีกครั้ง"},
        {"เก็บดอกไม้ให้ครบ", "เก็บ|ดอกไม้|ให้|ครบ"},
        {"ขอบคุณ", "[ขอบ]|คุณ"},
        {"ฝฝฝ", "[ฝฝฝ]"},
        {"", ""},
    };
    for (const auto& [phrase, words] : phrases) EXPECT_EQ(Read(phrase), words) << phrase;
}
