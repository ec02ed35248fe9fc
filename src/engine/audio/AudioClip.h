// A sound or a piece of music, as an asset of kind "sound".
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

struct AudioClip {
    std::string path;
    float length = 0; // seconds, known without a sound card

    // For the mixer. A short clip is decoded when it loads; a long one is streamed from `encoded`.
    std::string encoded;
    std::shared_ptr<Mix_Chunk> decoded;
};
