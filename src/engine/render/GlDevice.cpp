/*
 * Plays draw lists on an OpenGL ES 3 context: it streams their vertices and indices, links shader
 * programs on first use and sends textures when they are decoded or first bound. Other threads can
 * hand over work through two locked lists, one of decoded textures and one of freed texture names,
 * which later calls that use GL empty. A frame may go in two steps: DrawAhead clears and draws the
 * backdrop, then a play with afterAhead set carries on in the same framebuffer. The device
 * remembers the program and blending it last set, so these must change only along with those
 * records.
 */
#include "engine/render/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "engine/core/Fault.h"
#include "engine/core/Frame.h"
#include "engine/core/Jobs.h"
#include "engine/render/Shaders.h"

namespace {

// Units below this one belong to a batch's texture slots, so the mask, the copied backdrop and a
// property's texture never displace them.
constexpr int kMaskUnit = Mesh::kMaxTextures;
constexpr int kBackdropUnit = kMaskUnit + 1;
constexpr int kPropertyUnit = kBackdropUnit + 1;
// How many screens' worth of pixels are handed to the card before it is told to start on them.
constexpr float kFlushScreens = 1;

// Null until Start and again after Stop, so whatever can run outside that span checks it first.
GlDevice* currentDevice = nullptr;
// Read by StartFrame, which then scissors drawing to one pixel: the frame is still handed over in
// full, but hardly any of it is shaded.
bool fillOnePixel = false;
// Only grows, so the generation stored in a texture matches one device at most, and a name from an
// earlier context is never taken for a current one.
int lastGeneration = 0;

// How much freed storage is kept at most: a few atlas pages.
constexpr size_t kMostSpareBytes = size_t{64} << 20;

// Size and format are noted here because the texture object is no longer there to ask when its
// storage is sorted among the spares.
struct DiscardedTexture {
    unsigned name;
    int generation;
    int width, height;
    PixelFormat format;
};

struct DiscardedTextures {
    std::mutex mutex;
    std::vector<DiscardedTexture> textures;
};

// Never destroyed, because textures held by statics go last.
DiscardedTextures& Discarded() {
    static auto* discarded = new DiscardedTextures;
    return *discarded;
}

// Textures decoded ahead of their first frame and not yet sent, oldest first.
struct DecodedTextures {
    std::mutex mutex;
    // Weak, so that waiting here keeps no texture alive; SendDecoded passes over those that have
    // gone.
    std::deque<std::weak_ptr<Texture>> textures;
};

DecodedTextures& DecodedList() {
    static auto* decoded = new DecodedTextures;
    return *decoded;
}

void SendEveryDecodedTexture() {
    while (GlDevice::SendDecoded()) {
    }
}

// A full chain of mipmaps adds a third.
size_t BytesOf(int width, int height, int bytesPerPixel, bool mipmapped) {
    // The cast comes first, so that the whole product is worked out in size_t. A mipmapped 1024 by
    // 1024 picture of 4 bytes a pixel takes 4194304 + 1398101 = 5592405 bytes.
    const size_t base = static_cast<size_t>(width) * height * bytesPerPixel;
    return mipmapped ? base + base / 3 : base;
}

// Spares are added to and taken from spareBytes by this same sum, which keeps that total exact.
size_t BytesOf(int width, int height, PixelFormat format) {
    const bool isRgba = format == PixelFormat::Rgba;
    return BytesOf(width, height, isRgba ? 4 : 1, isRgba);
}

// Leaves the new texture bound to the active unit, which Upload and ScreenTexture::Bind rely on to
// fill it.
GLuint NewGlTexture(GLenum minFilter) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With a mipmapping filter, GL counts a texture as complete only if its levels down to the
    // last allowed one exist, so the chain is cut at the levels the engine provides.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Texture::kMipmaps);
    return name;
}

void AttachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("A shader does not compile: ") + log);
    }
    glAttachShader(program, shader);
    // The shader is only marked here: GL keeps it for as long as it is attached to the program.
    glDeleteShader(shader);
}

void LinkProgram(GLuint program, const std::string& fragmentSource) {
    AttachShader(program, GL_VERTEX_SHADER, Shaders::VertexSource());
    AttachShader(program, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return;
    char log[1024] = "";
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("A shader does not link: ") + log);
}

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr): GL passes offsets so
}

void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Integer types are normalised: a byte of 255 or a short of 65535 reaches the shader as 1,
    // while floats arrive unchanged.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(GpuVertex), BufferOffset(offset));
}

template <class T>
void StreamBuffer(GLenum target, const std::vector<T>& items) {
    // Giving the buffer new storage each time lets the driver leave the old one to draws that
    // still read it, instead of waiting for them.
    glBufferData(target, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

}

// In real time, what the workers decoded since the last frame goes to the card before that frame's arrivals are
// delivered and drawn; a repeatable frame has sent it while it waited for them.
FRAME_STEP(Input, SendEveryDecodedTexture);

GlDevice* GlDevice::Current() { return currentDevice; }

// The constructor calls GL at once, so the context must be current by now.
void GlDevice::Start() {
    currentDevice = new GlDevice;
    MainThread::SetWorkWhileWaiting(SendDecoded);
}

// The context takes its objects with it.
void GlDevice::Stop() {
    MainThread::SetWorkWhileWaiting(nullptr);
    // The pointer is cleared before the destructor runs, so nothing can reach a half-destroyed
    // device through Current.
    delete std::exchange(currentDevice, nullptr);
}

// Spares count too: an entry stays in textureBytes when its texture is freed or reused, and goes
// only when ReleaseOldSpares deletes the storage.
size_t GlDevice::TextureBytes() {
    if (!currentDevice) return 0;
    size_t total = 0;
    for (const auto& [name, bytes] : currentDevice->textureBytes) total += bytes;
    return total;
}

void GlDevice::Decoded(std::weak_ptr<Texture> texture) {
    {
        // The lock ends before the main thread is woken, so that it does not wake only to wait for
        // this mutex.
        const std::lock_guard lock(DecodedList().mutex);
        DecodedList().textures.push_back(std::move(texture));
    }
    MainThread::WakeToWork();
}

void GlDevice::FillOnePixel(bool one) { fillOnePixel = one; }

// Sends one texture at most, so that a waiting main thread can look up between two. True means
// that one was taken from the list, even if it needed no sending; false means that none is left.
bool GlDevice::SendDecoded() {
    std::shared_ptr<Texture> texture;
    {
        const std::lock_guard lock(DecodedList().mutex);
        auto& textures = DecodedList().textures;
        // Without a device the list is dropped. Nothing is lost, since BindTexture uploads
        // whatever the current context does not have yet.
        if (!currentDevice) textures.clear();
        while (!texture && !textures.empty()) {
            texture = textures.front().lock();
            textures.pop_front();
        }
    }
    // Also covers a missing device, whose list was just emptied, so currentDevice is not null
    // below.
    if (!texture) return false;
    // A batch may have bound the texture while it waited here, and so sent it already.
    if (texture->glGeneration != currentDevice->generation)
        Guard("sending", [&] {
            // Upload binds to whichever unit is active, so unit 0 is chosen, which DrawBatch binds
            // anew for each batch.
            glActiveTexture(GL_TEXTURE0);
            currentDevice->Upload(*texture);
        });
    return true;
}

// Makes no GL call, so it needs no current context; the name waits until KeepDiscarded takes it.
void GlDevice::Discard(unsigned textureName, int generation, int width, int height, PixelFormat format) {
    const std::lock_guard lock(Discarded().mutex);
    Discarded().textures.push_back({textureName, generation, width, height, format});
}

// What was freed in another context went with it.
void GlDevice::KeepDiscarded() {
    std::vector<DiscardedTexture> discarded;
    {
        const std::lock_guard lock(Discarded().mutex);
        // Swapping the list out holds the lock only for a moment.
        discarded.swap(Discarded().textures);
    }
    for (const DiscardedTexture& texture : discarded) {
        if (texture.generation != generation) continue;
        // Adding at the back with the current frame keeps each queue ordered from oldest to
        // newest, which both ReleaseOldSpares and TakeSpare count on.
        spares[{texture.width, texture.height, texture.format}].push_back({texture.name, framesPlayed});
        spareBytes += BytesOf(texture.width, texture.height, texture.format);
    }
}

// Spares that have lain unused for kSpareFrames frames go first; then, if too many bytes remain,
// the oldest go until the rest fit.
void GlDevice::ReleaseOldSpares() {
    const auto releaseOldest = [this](std::map<StorageSize, std::deque<Spare>>::iterator kept) {
        const auto& [width, height, format] = kept->first;
        const unsigned name = kept->second.front().name;
        glDeleteTextures(1, &name);
        textureBytes.erase(name);
        spareBytes -= BytesOf(width, height, format);
        kept->second.pop_front();
        // Gives the next size once this one is used up, otherwise the same size, so that the loop
        // looks at its new front.
        return kept->second.empty() ? spares.erase(kept) : kept;
    };
    for (auto kept = spares.begin(); kept != spares.end();) {
        if (framesPlayed - kept->second.front().freedInFrame >= kSpareFrames)
            kept = releaseOldest(kept);
        else
            ++kept;
    }
    // The front of each queue is its oldest, so the least of the fronts is the oldest spare of
    // all. A total above zero means that the map is not empty, so there is one to find.
    while (spareBytes > kMostSpareBytes)
        releaseOldest(
            std::ranges::min_element(spares, {}, [](const auto& kept) { return kept.second.front().freedInFrame; }));
}

// The most recently freed, whose pages are the likeliest to be at hand; 0 when none is kept.
unsigned GlDevice::TakeSpare(const StorageSize& size) {
    const auto kept = spares.find(size);
    if (kept == spares.end()) return 0;
    const unsigned name = kept->second.back().name;
    kept->second.pop_back();
    // No empty queue may stay in the map, because ReleaseOldSpares reads the front of each without
    // asking.
    if (kept->second.empty()) spares.erase(kept);
    const auto& [width, height, format] = size;
    spareBytes -= BytesOf(width, height, format);
    return name;
}

// The vertex array and both buffers stay bound for the device's whole life, so streaming and
// drawing never bind them again.
GlDevice::GlDevice() : generation(++lastGeneration) {
    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    // An attribute spans neighbouring members, here x, y, u and v, so the order of GpuVertex's
    // members is part of what the shaders expect.
    DescribeAttribute(0, 4, GL_FLOAT, offsetof(GpuVertex, x));
    DescribeAttribute(1, 2, GL_UNSIGNED_SHORT, offsetof(GpuVertex, maskU));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, color));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, slot));
    DescribeAttribute(4, 4, GL_UNSIGNED_BYTE, offsetof(GpuVertex, edge));
    glGenFramebuffers(1, &framebuffer);
    // Rows are packed without padding. At GL's default alignment of 4, a one-byte format 5 pixels
    // wide would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // For premultiplied colours: 0.5 at alpha 0.5 over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6, and at
    // alpha 0 the colour is simply added.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// True when storage was made anew, which tells the caller to note its bytes and, for the offscreen
// picture, to attach it. The texture is left bound to the active unit either way.
bool GlDevice::ScreenTexture::Bind(Vec2 wantedSize) {
    if (name == 0) name = NewGlTexture(GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, name);
    if (size == wantedSize) return false;
    size = wantedSize;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, static_cast<int>(size.x), static_cast<int>(size.y), 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    return true;
}

// Lets the card start on the backdrop before the rest of the frame is handed over. The framebuffer
// it binds must stay bound until the play that follows.
void GlDevice::DrawAhead(const DrawList& backdrop, Color background, Vec2 origin, bool offscreen) {
    if (backdrop.batches.empty()) return;
    if (offscreen)
        BindOffscreen(backdrop.screenSize);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    StartFrame(backdrop.screenSize, background, origin);
    // If the guess was wrong, Play calls StartFrame again; this flag keeps that second start from
    // counting the frame and ageing the spares twice.
    startedAhead = true;
    StreamBuffer(GL_ARRAY_BUFFER, backdrop.vertices);
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, backdrop.indices);
    Guard("drawing", [&] { DrawBatch(backdrop.batches[0], backdrop.screenSize, origin); });
    glFlush();
}

void GlDevice::DrawToWindow(const DrawList& list, Color background, Vec2 origin, bool afterAhead) {
    if (!afterAhead) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Play(list, background, origin, afterAhead);
}

void GlDevice::DrawOffscreen(const DrawList& list, Color background, bool afterAhead) {
    if (!afterAhead) BindOffscreen(list.screenSize);
    Play(list, background, Vec2(0), afterAhead);
    // With no buffer swap to wait for, frames would otherwise pile up unrendered.
    glFinish();
}

void GlDevice::BindOffscreen(Vec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glActiveTexture(GL_TEXTURE0 + kBackdropUnit);
    if (offscreen.Bind(size)) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreen.name, 0);
        textureBytes[offscreen.name] = BytesOf(int(offscreen.size.x), int(offscreen.size.y), 3, false);
    }
    // A texture that is being drawn into must not stay bound where a shader could sample it, since
    // GL leaves the result undefined.
    glBindTexture(GL_TEXTURE_2D, 0);
}

Bitmap GlDevice::ReadOffscreen() const {
    Bitmap picture(static_cast<int>(offscreen.size.x), static_cast<int>(offscreen.size.y));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    // GL gives the bottom row first, so rows are swapped from both ends inwards: of four, 0 with 3
    // and 1 with 2. The middle one of an odd number stays.
    for (int top = 0, bottom = picture.height - 1; top < bottom; top++, bottom--)
        std::swap_ranges(picture.At(0, top), picture.At(0, top + 1), picture.At(0, bottom));
    return picture;
}

void GlDevice::StartFrame(Vec2 size, Color background, Vec2 origin) {
    if (!std::exchange(startedAhead, false)) {
        ++framesPlayed;
        KeepDiscarded();
        ReleaseOldSpares();
    }
    glViewport(static_cast<int>(origin.x), static_cast<int>(origin.y), static_cast<int>(size.x),
               static_cast<int>(size.y));
    // Set before the clear, because glClear obeys the scissor as well.
    if (fillOnePixel) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<int>(origin.x), static_cast<int>(origin.y), 1, 1);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::Play(const DrawList& list, Color background, Vec2 origin, bool afterAhead) {
    // The backdrop sent ahead is drawn already; a wrong guess is cleared away and drawn over.
    if (afterAhead)
        startedAhead = false;
    else
        StartFrame(list.screenSize, background, origin);
    // Needed even after DrawAhead, whose buffers held only the backdrop's own list, while the
    // batches here index this one.
    StreamBuffer(GL_ARRAY_BUFFER, list.vertices);
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, list.indices);
    for (Texture* hidden : list.hiddenTextures) Guard("sending", [&] { BindTexture(0, *hidden); });
    // The card is told to start once it has a screen's worth of pixels, and rasterises those while the rest is
    // handed over: a rasteriser that waits for a flush would otherwise draw nothing until the whole frame was sent.
    // Once is enough, since the rest is handed over faster than it is rasterised.
    const float flushArea = kFlushScreens * list.screenSize.x * list.screenSize.y;
    float handedOver = 0;
    for (size_t i = 0; i < list.batches.size(); i++) {
        const Batch& batch = list.batches[i];
        if (i > 0 || !afterAhead) Guard("drawing", [&] { DrawBatch(batch, list.screenSize, origin); });
        // On a screen of 500000 pixels, batches of 300000, 250000 and 400000 flush once, after the
        // second brings the sum to 550000. A backdrop drawn ahead counts towards the sum but needs
        // no flush, having had its own.
        if (handedOver < flushArea && (handedOver += batch.area) >= flushArea && (i > 0 || !afterAhead)) glFlush();
    }
}

void GlDevice::DrawBatch(const Batch& batch, Vec2 screenSize, Vec2 origin) {
    Program& program = ProgramFor(batch);
    // Each change of state costs the driver on the next draw, so what is the same as before is not set again.
    if (program.name != usedProgram) glUseProgram(usedProgram = program.name);
    // Uniform values belong to a program, so each one remembers the size it was last given.
    if (program.shownSize != screenSize) glUniform2f(program.screenSize, screenSize.x, screenSize.y);
    program.shownSize = screenSize;
    // Opaque pixels replace what lies under them, which the card does faster than blending. Only the plainest
    // shader is asked for without blending, since each new pairing of shader and blending is compiled on first use.
    const bool replaces = batch.opaque && batch.Slots() == 1 && batch.features == 0;
    // The two are equal just when the state is wrong: either the batch replaces while blending is
    // on, or it blends while blending is off.
    if (replaces == blending) (replaces ? glDisable : glEnable)(GL_BLEND);
    blending = !replaces;
    // Spare slots repeat a texture, so that the driver sees few combinations of sampler kinds.
    for (int slot = 0; slot < batch.Slots(); slot++)
        BindTexture(slot, *batch.textures[slot < batch.textureCount ? slot : 0]);
    if (batch.mask) BindTexture(kMaskUnit, *batch.mask);

    const Look& look = batch.look;
    if (look.shading != Shading::Standard) {
        glUniform2f(program.pictureOrigin, origin.x, origin.y);
        glUniform4f(program.uvBox, look.uvBox.x, look.uvBox.y, look.uvBox.width, look.uvBox.height);
        SetProperties(program, look.properties);
        // These two shadings read what lies beneath them, so the copy has to come after the
        // earlier batches and right before this draw.
        if (look.shading == Shading::Blur || look.shading == Shading::Ripple)
            CopyBackdrop(batch.bounds, screenSize, origin);
    }
    // GL wants the start in bytes: a first index of 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstIndex * sizeof(uint32_t)));
}

GlDevice::Program& GlDevice::ProgramFor(const Batch& batch) {
    const auto [found, isNew] = programs.try_emplace({batch.look.shading, batch.Slots(), batch.features});
    Program& program = found->second;
    if (!isNew) return program;

    const GLuint name = glCreateProgram();
    LinkProgram(name, Shaders::FragmentSource(batch.look.shading, batch.Slots(), batch.features));
    program.name = name;
    program.screenSize = glGetUniformLocation(name, "screenSize");
    program.pictureOrigin = glGetUniformLocation(name, "pictureOrigin");
    program.uvBox = glGetUniformLocation(name, "uvBox");
    // glUniform1i acts on the program in use, so this must precede the sampler settings. Recording
    // it in usedProgram spares DrawBatch the same call.
    glUseProgram(usedProgram = name);
    for (int slot = 0; slot < batch.Slots(); slot++)
        glUniform1i(glGetUniformLocation(name, ("texture" + std::to_string(slot)).c_str()), slot);
    // Samplers keep their unit for the program's life, so this is done once. For a uniform that a
    // variant lacks the location is -1, which GL ignores.
    glUniform1i(glGetUniformLocation(name, "maskTexture"), kMaskUnit);
    glUniform1i(glGetUniformLocation(name, "backdrop"), kBackdropUnit);

    GLint uniformCount = 0;
    glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (int i = 0; i < uniformCount; i++) {
        char text[64] = "";
        GLint count = 0;
        GLenum type = 0;
        glGetActiveUniform(name, i, sizeof text, nullptr, &count, &type, text);
        const std::string uniform = text;
        // A leading underscore marks a uniform that materials fill in. GL reports an array with
        // "[0]" after its name, which is cut off to match the material's name, while the location
        // is asked for with the full text.
        if (uniform.starts_with('_'))
            program.properties.push_back(
                {uniform.substr(0, uniform.find('[')), glGetUniformLocation(name, text), type, count});
    }
    return program;
}

// Goes through what the shader declares, not what the material holds. A property nobody set still
// gets a value, or the one left by the last mesh drawn with this program would show.
void GlDevice::SetProperties(const Program& program, const PropertyStack& values) {
    static const MaterialProperties::Entry kUnset;
    for (const PropertyUniform& uniform : program.properties) {
        const MaterialProperties::Entry* found = values.Find(uniform.name);
        const MaterialProperties::Entry& entry = found ? *found : kUnset;
        if (uniform.type == GL_SAMPLER_2D) {
            BindTexture(kPropertyUnit, entry.texture ? *entry.texture : *Texture::White());
            glUniform1i(uniform.location, kPropertyUnit);
        } else if (uniform.type == GL_FLOAT) {
            glUniform1f(uniform.location, entry.value.x);
        } else if (uniform.type == GL_FLOAT_VEC2) {
            glUniform2f(uniform.location, entry.value.x, entry.value.y);
        } else if (entry.array.empty()) {
            glUniform4fv(uniform.location, 1, &entry.value.x);
        } else {
            // Bounded both by the shader's array and by the values at hand: 8 declared and 5 given
            // sends 5.
            glUniform4fv(uniform.location, std::min(uniform.count, static_cast<int>(entry.array.size())),
                         &entry.array[0].x);
        }
    }
}

// Copies what has been drawn so far under `bounds`, with a margin for the effect to reach into.
void GlDevice::CopyBackdrop(const Rect& bounds, Vec2 screenSize, Vec2 origin) {
    // A twentieth of the height: 50 pixels on a screen 1000 high. Clamping then keeps the copy
    // within the screen.
    const float margin = screenSize.y * 0.05f;
    const glm::ivec2 low = glm::clamp(Vec2(bounds.x, bounds.y) - margin, Vec2(0), screenSize);
    const glm::ivec2 high =
        glm::clamp(Vec2(bounds.x + bounds.width, bounds.y + bounds.height) + margin, Vec2(0), screenSize);
    // Bounds count from the picture's corner but the framebuffer from the window's. With an origin
    // of (0, 60), what is at (100, 40) in the picture is read from (100, 100) and stored at (100,
    // 40).
    const glm::ivec2 source = low + glm::ivec2(origin);
    glActiveTexture(GL_TEXTURE0 + kBackdropUnit);
    if (backdrop.Bind(screenSize))
        textureBytes[backdrop.name] = BytesOf(int(backdrop.size.x), int(backdrop.size.y), 3, false);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, low.x, low.y, source.x, source.y, high.x - low.x, high.y - low.y);
}

void GlDevice::BindTexture(int unit, Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // Bound before any upload, because Upload writes changed rows into whatever is bound and binds
    // only when the texture is new to this context.
    if (texture.glGeneration == generation) glBindTexture(GL_TEXTURE_2D, texture.glName);
    if (texture.glGeneration != generation || texture.staleTop < texture.staleBottom) Upload(texture);
}

void GlDevice::Upload(Texture& texture) {
    const Frame::CostScope timed(FrameCost::Upload);
    // Held to the end, so that another thread taking this lock cannot touch the pixels while they
    // are being sent.
    const std::lock_guard lock(texture.decoding);
    texture.Decode();
    const bool isRgba = texture.format == PixelFormat::Rgba;
    const GLenum layout = isRgba ? GL_RGBA : GL_RED;
    // Storage of its size that a freed texture left is written over; new storage is made with the pixels in one call,
    // not made blank first and then written.
    bool makesStorage = false;
    if (texture.glGeneration != generation) {
        texture.glGeneration = generation;
        // The storage is blank or holds another picture, so the whole height must be sent,
        // whatever was stale before.
        texture.staleTop = 0;
        texture.staleBottom = texture.height;
        // Gathers what was freed since the frame began, so that its storage can serve this very
        // texture.
        KeepDiscarded();
        texture.glName = TakeSpare({texture.width, texture.height, texture.format});
        if (texture.glName != 0) {
            glBindTexture(GL_TEXTURE_2D, texture.glName);
        } else {
            texture.glName = NewGlTexture(isRgba ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
            textureBytes[texture.glName] = BytesOf(texture.width, texture.height, texture.format);
            makesStorage = true;
        }
    }

    // If rows 64 to 95 of a picture 256 wide changed, 32 rows go out, which at 4 bytes a pixel is
    // 32768 bytes.
    const int rowCount = texture.staleBottom - texture.staleTop;
    const size_t byteCount = static_cast<size_t>(rowCount) * texture.width * texture.bitmap.BytesPerPixel();
    const uint8_t* rows = texture.bitmap.At(0, texture.staleTop);
    // Declared out here because `rows` may point into it until GL has read the pixels.
    // Premultiplying a copy leaves the texture's own pixels as they were.
    Bitmap copy;
    if (isRgba && !texture.premultiplied) {
        copy = Bitmap(texture.width, rowCount);
        std::copy(rows, rows + byteCount, copy.pixels.begin());
        copy.Premultiply(0, rowCount);
        rows = copy.pixels.data();
    }
    // New storage always comes with the full range of rows, so `rows` holds the whole picture
    // here.
    if (makesStorage)
        glTexImage2D(GL_TEXTURE_2D, 0, isRgba ? GL_RGBA8 : GL_R8, texture.width, texture.height, 0, layout,
                     GL_UNSIGNED_BYTE, rows);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.staleTop, texture.width, rowCount, layout, GL_UNSIGNED_BYTE, rows);
    // Ready-made mipmaps fit only the whole picture; after a partial change the levels are
    // generated afresh from the full-size one.
    if (!texture.mipmaps.empty() && rowCount == texture.height) {
        for (int level = 1; const Bitmap& mipmap : texture.mipmaps) {
            if (makesStorage)
                glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mipmap.width, mipmap.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, mipmap.pixels.data());
            else
                glTexSubImage2D(GL_TEXTURE_2D, level++, 0, 0, mipmap.width, mipmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                                mipmap.pixels.data());
        }
    } else if (isRgba) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }

    // Top at the height and bottom at 0 make an empty range, which BindTexture reads as nothing to
    // send.
    texture.staleTop = texture.height;
    texture.staleBottom = 0;
    // Without keepPixels the card has the only copy from here on; a later Upload begins with
    // Decode again.
    if (!texture.keepPixels) {
        texture.bitmap = {};
        texture.mipmaps.clear();
    }
}
