// Plays a draw list on OpenGL ES 3. The only class that talks to the graphics card; it lives exactly as
// long as the display's context.
#pragma once

#include <deque>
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
    // How many frames drawn a freed texture's storage is kept for the next texture of its size and format.
    static constexpr int kSpareFrames = 120;
    // Frees a texture before the next frame: its storage on the card is kept a while, and the next texture of the
    // same size and format writes its pixels into it. Any thread.
    static void Discard(unsigned textureName, int generation, int width, int height, PixelFormat format);
    // What the textures on the graphics card take now, mipmaps, screen copies and the storage kept for reuse included;
    // 0 while drawing is off.
    static size_t TextureBytes();
    // A texture decoded ahead of its first frame, to be sent to the card before it: while the main thread waits for
    // the workers, or at the start of the next frame, and not in the frame that first draws it. Any thread.
    static void Decoded(std::weak_ptr<Texture> texture);
    // Sends one texture that Decoded listed; false when there was none.
    static bool SendDecoded();
    // With `one`, the frames are drawn as usual, their pictures sent and the card's programs for them made, but only
    // their bottom-left pixel is filled: for runs that look at some frames only, and would have the others cost
    // little without leaving their pictures and programs to the next frame that is looked at.
    static void FillOnePixel(bool one);

    // Starts the frame with the first batch of `backdrop` alone, and sets the card to work on it at once, before the
    // rest is listed. The frame's DrawToWindow or DrawOffscreen then goes on after it, or starts again.
    void DrawAhead(const DrawList& backdrop, Color background, Vec2 origin, bool offscreen);
    // `origin` is the picture's bottom-left corner in the window. `afterAhead`: the list's first batch is the one that
    // DrawAhead sent, and is not drawn again.
    void DrawToWindow(const DrawList& list, Color background, Vec2 origin, bool afterAhead = false);
    void DrawOffscreen(const DrawList& list, Color background, bool afterAhead = false);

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

    // A freed texture's storage, kept for the next of its size: new storage costs the card fresh memory, cleared, and
    // only then are the pixels copied in.
    using StorageSize = std::tuple<int, int, PixelFormat>;
    struct Spare {
        unsigned name;
        int freedInFrame;
    };

    GlDevice();
    void KeepDiscarded();
    void ReleaseOldSpares();
    unsigned TakeSpare(const StorageSize& size);
    void BindOffscreen(Vec2 size);
    // The frame's first steps, once a frame: what was freed since the last, and a clear screen.
    void StartFrame(Vec2 size, Color background, Vec2 origin);
    void Play(const DrawList& list, Color background, Vec2 origin, bool afterAhead);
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
    // Oldest first within each size.
    std::map<StorageSize, std::deque<Spare>> spares;
    size_t spareBytes = 0;
    int framesPlayed = 0;
    bool startedAhead = false;
};
