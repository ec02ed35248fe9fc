// The install's secret credential: random, made when first needed, kept in a folder closed to other users.
#pragma once

#include <string>

// `madeAnew` tells whether this call made a new credential: nothing usable stood in the file (it was missing, empty,
// cut short, or something that could not be one, set aside).
std::string InstallCredential(const std::string& credentialFile, bool* madeAnew = nullptr);
