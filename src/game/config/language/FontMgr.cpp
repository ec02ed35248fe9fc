/*
 * Loads fonts and label styles through ResU and holds one default font and one current font. A
 * font request first tries FontAtHand, which loads nothing, and otherwise loads the font and hands
 * it to Install. Install accepts a font just for the language that LanguageMgr reports at that
 * moment, so the language has to be set before its font is requested. GetOutlineMaterial builds on
 * the current font's path, so it answers null until an Install has succeeded.
 */
#include "game/config/language/FontMgr.h"

#include "engine/core/Lists.h"
#include "engine/text/Font.h"
#include "engine/text/LabelStyle.h"
#include "game/config/language/LanguageMgr.h"
#include "game/core/DebugEx.h"
#include "game/resources/ResU.h"

FIELDS(FontMgr);

namespace {

std::string StylePath(const std::string& fontPath, LabelColorType colorType) {
    return Format("{}_{}", fontPath, colorType);
}

void LoadStyle(const std::string& fontPath, LabelColorType colorType, const FontMgr::StyleCallback& callback) {
    if (colorType == LabelColorType::None) return callback(nullptr);
    ResU::LoadAsset<LabelStyle>(StylePath(fontPath, colorType),
                                Unowned([callback](const std::string& path, std::shared_ptr<LabelStyle> style) {
                                    // The caller gets its answer, null included, before the path
                                    // of a missing style is unloaded. A style that was found is
                                    // left loaded here.
                                    callback(style);
                                    if (!style) ResU::UnloadAsset(path);
                                }));
}

void LogMissingFont(const std::string& path) { DebugEx::LogErrorFormat("The font {0} could not be loaded", path); }

}

Language FontMgr::GetLanguage(std::string_view fontName) {
    using enum Language;
    // The match is exact, so "KO" gives KO but "ko" gives EN. Languages left out of the list, such
    // as DE and PL, give EN as well.
    for (const Language language : {TH, KO, ZH, AR, JP, ID, VI, RU, ZHT})
        if (fontName == EnumName(language)) return language;
    return EN;
}

void FontMgr::LoadDefaultLabelFont(Callback<bool> callback) {
    GetEnFontAsset(Unowned([callback](const std::shared_ptr<Font>& font) { callback(font != nullptr); }));
}

bool FontMgr::SetDefaultLabelFont(const std::shared_ptr<Font>& font) {
    if (!font) return false;
    defaultLabelFont = font;
    Font::SetDefault(font);
    // GetEnFontAsset comes through here on each request; the exchanged flag makes the first
    // success take the lock and later ones skip it.
    if (!std::exchange(defaultFontLocked, true)) ResU::LockAsset(defaultLabelFontPath, true);
    return true;
}

void FontMgr::GetEnFontAsset(FontCallback callback) {
    // With no default font yet this is false and changes nothing, so the load below follows.
    if (SetDefaultLabelFont(defaultLabelFont)) return callback(defaultLabelFont);
    ResU::LoadAsset<Font>(defaultLabelFontPath,
                          {this, [this, callback](const std::string& path, std::shared_ptr<Font> font) {
                               if (!SetDefaultLabelFont(font)) LogMissingFont(path);
                               callback(defaultLabelFont);
                           }});
}

void FontMgr::GetFontAsset(Language to, FontCallback callback, bool isForceReset) {
    if (const std::shared_ptr<Font> font = FontAtHand(to, isForceReset)) return callback(font);
    ResU::LoadAsset<Font>(GetFontPath(to), {this, [this, to, callback](const std::string&, std::shared_ptr<Font> font) {
                                                // The language may have changed during the load, so
                                                // Install checks it again.
                                                callback(Install(to, font));
                                            }});
}

std::shared_ptr<Font> FontMgr::GetFontAsset(Language to, bool isForceReset) {
    const std::shared_ptr<Font> font = FontAtHand(to, isForceReset);
    return font ? font : Install(to, ResU::LoadAsset<Font>(GetFontPath(to)));
}

void FontMgr::ResetFont(Language to, Callback<> callback) {
    if (to == curLanguage) return callback();
    // The callback runs even when the font is missing, so a language change waiting on it still
    // goes on.
    GetFontAsset(to, Unowned([callback] { callback(); }), true);
}

std::shared_ptr<Font> FontMgr::FontAtHand(Language to, bool isForceReset) {
    if (!isForceReset && to == curLanguage && curLabelFont) return curLabelFont;
    // Languages without a font of their own share the default's path: DE maps to EN_SDF and is
    // served without loading once the default is there.
    return defaultLabelFont && GetFontPath(to) == defaultLabelFontPath ? Install(to, defaultLabelFont) : nullptr;
}

std::shared_ptr<Font> FontMgr::Install(Language to, const std::shared_ptr<Font>& font) {
    // If KO is requested and the player moves on to JP before it arrives, the KO font is not
    // installed and the caller gets the font in place.
    if (to != LanguageMgr::GetLanguage()) return curLabelFont;
    const std::string path = GetFontPath(to);
    if (!font) {
        LogMissingFont(path);
        return nullptr;
    }
    // Several labels may have asked for this font at once: only another font is released.
    if (curLabelFont && !IsAnyOf(curLabelFontPath, path, defaultLabelFontPath)) ResU::UnloadAsset(curLabelFontPath);
    // These three change together, and after the release above, which still needs the old path.
    curLabelFont = font;
    curLanguage = to;
    curLabelFontPath = path;
    if (path == defaultLabelFontPath) SetDefaultLabelFont(font);
    return curLabelFont;
}

void FontMgr::GetOutlineMaterial(LabelColorType colorType, StyleCallback callback) {
    if (!curLabelFont) return callback(nullptr);
    LoadStyle(curLabelFontPath, colorType, callback);
}

void FontMgr::GetDefaultOutlineMaterial(LabelColorType colorType, StyleCallback callback) {
    LoadStyle(defaultLabelFontPath, colorType, callback);
}

void FontMgr::UnloadOutlineMaterials(Language language) {
    const std::string fontPath = GetFontPath(language);
    // Goes through every colour type by path, whether or not that style was ever loaded.
    for (const LabelColorType colorType : EnumValues<LabelColorType>())
        ResU::UnloadAsset(StylePath(fontPath, colorType));
}
