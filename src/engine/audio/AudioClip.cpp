#include "engine/audio/AudioClip.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Binary.h"
#include "engine/audio/Mixer.h"

namespace {

// Baked as its length in seconds, then an Ogg Vorbis file.
std::shared_ptr<AudioClip> DecodeAudioClip(AssetData& data) {
    BinaryReader reader(data.bytes);
    auto clip = std::make_shared<AudioClip>();
    clip->path = data.path;
    clip->length = reader.Read<float>();
    clip->encoded = reader.Rest();
    Mixer::Prepare(*clip);
    return clip;
}

}

ASSET_LOADER("sound", DecodeAudioClip);
