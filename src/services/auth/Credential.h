// The install's secret credential: random, made when first needed, kept in a folder closed to other users.
#pragma once

#include <string>

// `replaced` tells whether a new credential took the place of something that could not be one (set aside).
std::string InstallCredential(const std::string& credentialFile, bool* replaced = nullptr);
