// The checks that the layout check asks of each text on show, each topic in a source of its own.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

class BaseAlert;
class Canvas;
class Drawable;
class Image;
class Label;
class Object;
class ScrollView;

namespace Eyes {

// How a text reads in its language (Wording.cpp).
bool ShowsLatinWord(const Label& label);
bool ReadsFromTheWrongSide(const Label& label);
bool ReadsAUnitBackwards(const Label& label);
bool BreaksAWord(const Label& label);
bool ShowsAClockPastADay(const Label& label);
bool ShowsPartOfAnHourInHours(const Label& label);

// Two texts of one layer drawn over each other (TextsOverTexts.cpp).
void NameTextsOverTexts(std::span<const Ref<Label>> labels, std::vector<std::string>& problems);

// A text on show among what the screen draws: where it stands in the order drawn, the window and canvas it is drawn
// in, the list that scrolls it, and where its lines are.
struct DrawnText {
    const Ref<Label>& label;
    std::span<const Ref<Label>> labels;      // every opaque text on show
    const std::vector<Ref<Drawable>>& drawn; // back to front
    std::vector<Ref<Drawable>>::const_iterator at;
    std::tuple<const BaseAlert*, const Canvas*> layer;
    Ref<ScrollView> list;
    Rect lines;
    const std::set<const Object*>& moving;
};

// A text and the pictures drawn over it and beside it (TextsAgainstPictures.cpp). The first names the picture that
// it finds over the text's letters, and returns it.
Ref<Image> NameTextUnderAPicture(const DrawnText& text, std::vector<std::string>& problems);
void NameTextAgainstAPicture(const DrawnText& text, const Ref<Image>& namedUnder, std::vector<std::string>& problems);
void NameTextOverAnIconBesideIt(const DrawnText& text, std::vector<std::string>& problems);
void NameANameBoxUnderAPicture(const DrawnText& text, std::vector<std::string>& problems);
// A picture drawn after a text that cuts into its letters' faces at their foot, top or sides, where the rules above
// look across the middle of the lines only (a panel laid over a clock's foot). Asked where those named nothing.
void NameLettersCutByAPictureOverThem(const DrawnText& text, std::vector<std::string>& problems);

// A text and the surface it is set on: past its edge, on its rim, or too faint on the dimmed screen
// (TextsOnSurfaces.cpp).
void NameTextOffItsSurface(const DrawnText& text, std::vector<std::string>& problems);

}
