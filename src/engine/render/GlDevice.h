// Plays a draw list on OpenGL ES 3. The only class that talks to the graphics card; it lives exactly as
// long as the display's context.
#pragma once

#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/DrawList.h"

class GlDevice {
public:
    // Null while drawing is off.
    static GlDevice* Current();
    // For Display, once its context is current and before it goes.
    static void Start();
    static void Stop();
    // Frees a texture before the next frame. Any thread.
    static void Discard(unsigned textureName, int generation);
    // What the textures on the graphics card take now, mipmaps and screen copies included; 0 while drawing is off.
    static size_t TextureBytes();
    // A texture decoded ahead of its first frame, to be sent to the card before it: while the main thread waits for
    // the workers, or at the start of the next frame, and not in the frame that first draws it. Any thread.
    static void Decoded(std::weak_ptr<Texture> texture);
    // Sends one texture that Decoded listed; false when there was none.
    static bool SendDecoded();

    // `origin` is the picture's bottom-left corner in the window.
    void DrawToWindow(const DrawList& list, Color background, Vec2 origin);
    void DrawOffscreen(const DrawList& list, Color background);
    // The last frame drawn off screen.
    Bitmap ReadOffscreen() const;

private:
    // A uniform that takes its value from the material property of its name.
    struct PropertyUniform {
        std::string name;
        int location;
        unsigned type;
        int count;
    };

    struct Program {
        unsigned name = 0;
        int screenSize = -1;
        int pictureOrigin = -1;
        int uvBox = -1;
        Vec2 shownSize{0}; // the screen size that it was last given
        std::vector<PropertyUniform> properties;
    };

    // A texture of the screen's size.
    struct ScreenTexture {
        unsigned name = 0;
        Vec2 size{0};

        // Binds it to the active unit, and says whether it had to be made anew.
        bool Bind(Vec2 wantedSize);
    };

    GlDevice();
    void Play(const DrawList& list, Color background, Vec2 origin);
    void DrawBatch(const Batch& batch, Vec2 screenSize, Vec2 origin);
    Program& ProgramFor(const Batch& batch);
    void SetProperties(const Program& program, const PropertyStack& values);
    void CopyBackdrop(const Rect& bounds, Vec2 screenSize, Vec2 origin);
    void BindTexture(int unit, Texture& texture);
    void Upload(Texture& texture);

    int generation;
    unsigned framebuffer = 0;
    unsigned usedProgram = 0;
    bool blending = true;
    ScreenTexture offscreen;
    ScreenTexture backdrop;
    std::map<std::tuple<Shading, int, unsigned>, Program> programs;
    // By texture name.
    std::unordered_map<unsigned, size_t> textureBytes;
};
