// The install's secret credential: random, made when first needed, kept in a folder closed to other users.
#pragma once

#include <string>

std::string InstallCredential(const std::string& credentialFile);
