// Owns the labels' fonts: the default one, kept for the whole run, and the one of the current language.
// Also loads the label styles that go with them.
#pragma once

#include "game/config/language/LabelColorType.h"
#include "game/config/language/Language.h"
#include "game/core/Singleton.h"

class Font;
struct LabelStyle;

class FontMgr final : public ComponentSingleton<FontMgr> {
public:
    // Both are answered with null when the asset is missing.
    using FontCallback = Callback<std::shared_ptr<Font>>;
    using StyleCallback = Callback<std::shared_ptr<LabelStyle>>;

    static std::string GetFontPath(Language language) { return LanguageFontPath(language); }
    // The language that a font's name stands for; EN for any other name.
    static Language GetLanguage(std::string_view fontName);

    void LoadDefaultLabelFont(Callback<bool> callback);
    bool SetDefaultLabelFont(const std::shared_ptr<Font>& font);
    bool IsLabelFontDefaultLoaded() const { return defaultLabelFont != nullptr; }
    const std::shared_ptr<Font>& GetLabelFontDefault() const { return defaultLabelFont; }
    void GetEnFontAsset(FontCallback callback);

    // Makes the font of `to` the current one. When `to` is not the current language by the time it has loaded,
    // nothing changes and the answer is the font already in place.
    void GetFontAsset(Language to, FontCallback callback, bool isForceReset);
    std::shared_ptr<Font> GetFontAsset(Language to, bool isForceReset);
    void ResetFont(Language to, Callback<> callback);

    void GetOutlineMaterial(LabelColorType colorType, StyleCallback callback);
    void GetDefaultOutlineMaterial(LabelColorType colorType, StyleCallback callback);
    void GetEnOutlineMaterial(LabelColorType colorType, StyleCallback callback) {
        GetDefaultOutlineMaterial(colorType, callback);
    }
    void UnloadOutlineMaterials(Language language);

private:
    // The font for `to` when it takes no loading.
    std::shared_ptr<Font> FontAtHand(Language to, bool isForceReset);
    std::shared_ptr<Font> Install(Language to, const std::shared_ptr<Font>& font);

    std::string defaultLabelFontPath = LanguageFontPath(Language::EN);
    std::shared_ptr<Font> defaultLabelFont;
    std::shared_ptr<Font> curLabelFont;
    std::string curLabelFontPath;
    Language curLanguage = Language::None;
    bool defaultFontLocked = false;

    COMPONENT(FontMgr, Component);
};
