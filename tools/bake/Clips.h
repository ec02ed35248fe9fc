// Turns a template's <Clip> elements into the text of a ClipSet. A mistake throws std::runtime_error; the caller knows
// the file and line.
#pragma once

#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/animation/Clip.h"

class ClipBaker {
public:
    // The stock motions that like="..." names: the <Motion> children of a <Motions> element.
    void AddMotions(pugi::xml_node motionsRoot);

    // One line, with its line end: the lines of a player's clips are simply joined.
    std::string Bake(pugi::xml_node clip) const;

private:
    std::vector<const Clip*> MotionsOf(pugi::xml_node element) const;
    float NaturalLength(pugi::xml_node element) const;
    Clip Read(pugi::xml_node element) const;
    void AddTrack(Clip& clip, pugi::xml_node track, const std::string& clipTarget) const;

    std::map<std::string, Clip, std::less<>> motions;
};
