/*
 * Checks the notation for sounds and the composer that turns it into samples. A test gives a text
 * to Sheet, which parses and checks it, and then composes the last definition or reads its notes.
 * Mistakes surface as a ScoreError from Sheet's constructor, before anything is composed.
 */
#include "bake/sound/Composer.h"
#include "bake/sound/Notation.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Sounds {
namespace {

// Recipes are gathered before the first check, so a definition may use a recipe written further
// down.
struct Sheet {
    explicit Sheet(std::string_view text) : definitions(ParseDefinitions(text)) {
        for (const Definition& definition : definitions) {
            if (definition.kind == Definition::Kind::Recipe) recipes.emplace(definition.name, definition);
        }
        for (const Definition& definition : definitions) CheckDefinition(definition, recipes);
    }

    // The sound under test must be the last definition, and there must be at least one.
    Signal Last() const { return Compose(definitions.back(), recipes); }

    std::vector<Definition> definitions;
    Recipes recipes;
};

// Counts the rises of the left channel through zero. A plain tone has one per cycle, so a tenth of
// a second gives a tenth of its frequency.
int CrossingsInFirstTenth(const Signal& signal) {
    int crossings = 0;
    for (size_t i = 1; i < SampleCount(0.1f); ++i) crossings += signal.at(i - 1).left < 0 && signal.at(i).left >= 0;
    return crossings;
}

// Lines count from 1, blank lines and notes included. A bracket that never closes is reported
// where it was opened, and a layer on a following line under that line.
TEST(Sounds, MistakesNameTheirLine) {
    const std::tuple<const char*, int, const char*> mistakes[] = {
        {"# note\n\nA = nothing", 3, "neither a recipe nor an instrument"},
        {"A = harp [C4]\n    harp [H4]", 2, "'H4' is not a note"},
        {"A = harp [C4] volume=2", 1, "unknown option"},
        {"A = harp [C4] speed=0", 1, "speed must be"},
        {"A = harp [C4] noise", 1, "';' between layers"},
        {"A = tone", 1, "hz="},
        {"A = harp [C4\nB = harp [C4]", 1, "never closed"},
        {"recipe a = b\nrecipe b = a", 1, "contains itself"},
        {"music M = chords [C G]\n  harp [1 2 3 | 4]", 2, "inside a bar"},
        {"music M = chords [C G]\n  harp [1] to=3", 2, "outside the chords"},
    };
    for (const auto& [text, line, message] : mistakes) {
        try {
            Sheet sheet(text);
            ADD_FAILURE() << text;
        } catch (const ScoreError& error) {
            EXPECT_EQ(error.line, line) << text;
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
}

// The steps add up through the recipes: +5 and +7 are 12 semitones, one octave, so 500 Hz becomes
// 1000 Hz and gives 100 crossings. Changing the innermost recipe to 501 Hz must change the
// fingerprint, though the last definition's own text is the same.
TEST(Sounds, PitchReachesThroughRecipesAndAnEditToOneChangesTheKey) {
    const Sheet sheet("recipe hum = tone hz=500 len=0.5 room=0\nrecipe high = hum +5\nfolder F\nTwo words = high +7");
    EXPECT_EQ(sheet.definitions.back().name, "F/Two words");
    EXPECT_NEAR(CrossingsInFirstTenth(sheet.Last()), 100, 1);

    const Sheet edited("recipe hum = tone hz=501 len=0.5 room=0\nrecipe high = hum +5\nfolder F\nTwo words = high +7");
    EXPECT_NE(Fingerprint(sheet.definitions.back(), sheet.recipes),
              Fingerprint(edited.definitions.back(), edited.recipes));
}

// Levels are matched after gain, so gain=20 makes the noise no louder than the marimba, while
// level=-6 counts in decibels and about halves the loudness.
TEST(Sounds, AreLevelMatchedAndDoNotDependOnWhatPlayedBefore) {
    const Signal soft = Sheet("A = marimba [C5? E5?]").Last();
    const Signal noisy = Sheet("A = noise hz=900 len=1 gain=20").Last();
    const Signal lowered = Sheet("A = marimba [G3! -] level=-6").Last();
    EXPECT_NEAR(Loudness(soft, 0.1f), Loudness(noisy, 0.1f), 0.002f);
    EXPECT_NEAR(Loudness(lowered, 0.1f), Loudness(soft, 0.1f) / 2, 0.002f);

    // Composed again after two other sounds, the samples must be exactly equal, so nothing carries
    // over from one sound to the next.
    const Signal again = Sheet("A = marimba [C5? E5?]").Last();
    EXPECT_TRUE(std::ranges::equal(soft, again, {}, &Sample::left, &Sample::left));
    EXPECT_TRUE(EncodeOgg(soft).starts_with("OggS"));
}

TEST(Sounds, MusicFollowsItsChordsAndLastsExactlyItsBars) {
    // Here a bar lasts one second and has four steps. From bar 2 on the pattern repeats: Am gives
    // its first two notes, 57 (A) and 60 (C), at 1 and 1.5 s. F,G splits bar 3, so the first note
    // is F's, 65, and the second is G's B, 59.
    const Sheet sheet("music M = bpm=120 bar=4 ; chords [C Am F,G]\n  marimba from=2 [1 - 2 .]");
    const Definition& music = sheet.definitions.back();
    std::vector<std::pair<float, int>> played;
    for (const Note& note : ReadNotes(music.layers.front(), music)) played.emplace_back(note.start, note.key);
    const std::vector<std::pair<float, int>> expected = {{1, 57}, {1.5f, 60}, {2, 65}, {2.5f, 59}};
    EXPECT_EQ(played, expected);
    EXPECT_EQ(sheet.Last().size(), SampleCount(3));
}

}
}
