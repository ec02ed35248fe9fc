// The registry of all config tables, by the name of their file.
#pragma once

#include "game/config/BaseCFG.h"

struct Blob;

namespace CfgFiles {

// Registered like the others, but read by LanguageMgr from a file per language.
inline constexpr std::string_view kLanguage = "Language";

inline OrderedMap<std::string, BaseCFG*> files;
void Init();

// The asset that holds a table.
std::string PathOf(std::string_view name);
// Throws, naming the table, when its file is null or ends too early.
void ReadTable(std::string_view name, const Blob* file);
// Registers and reads every table, blocking: for tests and tools.
void LoadAll();

// Gives a table the rows of an A/B variant. A variant that is null or not intact is logged and changes nothing.
void ReadVariant(std::string_view name, std::string_view variantName, const Blob* file);

}
