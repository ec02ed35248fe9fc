#include "engine/audio/Mixer.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kMixRate = 44100;
constexpr int kMixBufferFrames = 1024;
constexpr size_t kMixFrameBytes = 2 * sizeof(float);
constexpr int kMixChannels = 48;
constexpr float kLongestDecodedSeconds = 20;
constexpr size_t kHistoryLength = 1000;

struct MixChannel {
    Mixer::Voice voice = 0;
    std::shared_ptr<const AudioClip> clip; // kept while the device may read it
    std::vector<Uint8> shifted;            // the samples, when they do not play from their start
    Mix_Chunk chunk{};
};

struct MixStream {
    Mixer::Voice voice = 0;
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music{nullptr, Mix_FreeMusic};
};

struct AudioDevice {
    ~AudioDevice() {
        stream.music.reset();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::array<MixChannel, kMixChannels> channels;
    MixStream stream;
};

std::unique_ptr<AudioDevice> audioDevice;
std::atomic<bool> audioIsOpen = false; // for the threads that decode
// The record of what has played runs for as long as the game, through every scene. It keeps each path once, and its
// entries in one block written round: a copy of the path at each start, among the objects of the scene that plays it,
// would outlive that scene and leave the memory of every scene it ran through in pieces.
struct PlayHistory {
    std::set<std::string, std::less<>> paths;
    std::vector<Audio::Played> ring;
    size_t next = 0;

    void Add(const std::string& path, int frame, bool loop) {
        auto known = paths.find(path);
        if (known == paths.end()) known = paths.insert(path).first;
        const Audio::Played played{*known, frame, loop};
        if (ring.capacity() < kHistoryLength) ring.reserve(kHistoryLength);
        if (ring.size() < kHistoryLength)
            ring.push_back(played);
        else
            ring[next] = played;
        next = (next + 1) % kHistoryLength;
    }
};

PlayHistory audioHistory;
Mixer::Voice lastVoice = 0;

// A big combo sums past full scale: round its peaks off instead of letting them crack.
void SoftenPeaks(void*, Uint8* bytes, int size) {
    constexpr float kKnee = 0.7f;
    for (float& sample : std::span(reinterpret_cast<float*>(bytes), size / sizeof(float))) {
        const float excess = std::abs(sample) - kKnee;
        if (excess > 0) sample = std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
    }
}

// Without a sound card, ALSA writes to the standard error every card that it looked for and did not find, before the
// device fails to open. The warning that follows says all a player needs, so while the device opens ALSA says nothing.
// The sound library has ALSA loaded already, or loads this same copy of it.
class QuietAlsa {
public:
    QuietAlsa() : library(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) { SetHandler(&Silent); }
    ~QuietAlsa() {
        SetHandler(nullptr); // ALSA's own again
        if (library) dlclose(library);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void SetHandler(Handler handler) {
        if (!library) return;
        if (const auto set = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
            set(handler);
    }

    void* library;
};

int MixVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

SDL_RWops* ReadEncoded(const AudioClip& clip) {
    return SDL_RWFromConstMem(clip.encoded.data(), int(clip.encoded.size()));
}

int ChannelOf(Mixer::Voice voice) {
    const auto found = std::ranges::find(audioDevice->channels, voice, &MixChannel::voice);
    return found == audioDevice->channels.end() ? -1 : int(found - audioDevice->channels.begin());
}

void StartOnChannel(const std::shared_ptr<const AudioClip>& clip, bool loop, float fromSeconds, float volume) {
    const int index = Mix_GroupAvailable(-1);
    if (index < 0) return; // among so many, one more would not be heard

    MixChannel& channel = audioDevice->channels.at(index);
    channel.voice = lastVoice;
    channel.clip = clip;
    channel.chunk = *clip->decoded;
    const std::span samples(clip->decoded->abuf, clip->decoded->alen);
    if (const size_t skipped = std::min(size_t(fromSeconds * kMixRate) * kMixFrameBytes, samples.size())) {
        channel.shifted.assign(samples.begin() + skipped, samples.end());
        if (loop) channel.shifted.insert(channel.shifted.end(), samples.begin(), samples.begin() + skipped);
        channel.chunk.abuf = channel.shifted.data();
        channel.chunk.alen = Uint32(channel.shifted.size());
    }
    Mix_Volume(index, MixVolume(volume));
    Mix_PlayChannel(index, &channel.chunk, loop ? -1 : 0);
}

void StartOnStream(const std::shared_ptr<const AudioClip>& clip, bool loop, float fromSeconds, float volume) {
    MixStream& stream = audioDevice->stream;
    stream.music.reset(Mix_LoadMUS_RW(ReadEncoded(*clip), SDL_TRUE));
    stream.clip = clip;
    stream.voice = lastVoice;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_FadeInMusicPos(stream.music.get(), loop ? -1 : 1, 0, fromSeconds) != 0) {
        Log::Warning("Cannot play {0}: {1}", clip->path, Mix_GetError());
    }
}

}

namespace Audio {

bool Open() {
    if (audioDevice) return true;
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudioDevice(kMixRate, AUDIO_F32SYS, 2, kMixBufferFrames, nullptr, 0) != 0) {
        Log::Warning("Playing without sound: {0}", SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_SetPostMix(SoftenPeaks, nullptr);
    audioDevice = std::make_unique<AudioDevice>();
    audioIsOpen = true;
    return true;
}

void Close() {
    audioIsOpen = false;
    audioDevice.reset();
}

void SetPaused(bool paused) {
    if (!audioDevice) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

std::vector<Played> History() {
    const std::vector<Played>& ring = audioHistory.ring;
    if (ring.size() < kHistoryLength) return ring;
    std::vector<Played> oldestFirst(ring.begin() + audioHistory.next, ring.end());
    oldestFirst.insert(oldestFirst.end(), ring.begin(), ring.begin() + audioHistory.next);
    return oldestFirst;
}

int TimesPlayed(std::string_view name) {
    return int(
        std::ranges::count_if(audioHistory.ring, [name](const Played& played) { return played.path.ends_with(name); }));
}

void ClearHistory() {
    audioHistory.ring.clear();
    audioHistory.next = 0;
}

}

namespace Mixer {

void Prepare(AudioClip& clip) {
    if (!audioIsOpen || clip.length > kLongestDecodedSeconds) return;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(ReadEncoded(clip), SDL_TRUE);
    if (!chunk) throw std::runtime_error(Mix_GetError());
    clip.decoded.reset(chunk, Mix_FreeChunk);
}

Voice Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float fromSeconds, float volume) {
    ++lastVoice;
    audioHistory.Add(clip->path, Time::FrameCount(), loop);

    if (audioDevice && clip->decoded) {
        StartOnChannel(clip, loop, fromSeconds, volume);
    } else if (audioDevice && clip->length > kLongestDecodedSeconds) {
        StartOnStream(clip, loop, fromSeconds, volume);
    }
    return lastVoice;
}

void SetVolume(Voice voice, float volume) {
    if (!audioDevice || voice == 0) return;
    if (audioDevice->stream.voice == voice) Mix_VolumeMusic(MixVolume(volume));
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void Stop(Voice voice) {
    if (!audioDevice || voice == 0) return;
    if (audioDevice->stream.voice == voice) {
        audioDevice->stream.music.reset();
        audioDevice->stream = {};
    }
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        audioDevice->channels.at(channel) = {};
    }
}

}
