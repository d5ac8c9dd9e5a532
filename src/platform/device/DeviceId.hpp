#pragma once
// The device's unique identifier: a random id made on first use and kept in the user's data
// folder, so it is stable for this user on this machine but says nothing about the machine.
#include <string>

namespace platform {

// A UUID version 4 ("8-4-4-4-12" lowercase hex) kept in dataDir/device-id (mode 0600; missing
// folders are made with mode 0700). The first call makes it; later calls and later runs read
// it back. A damaged file is replaced by a new id, with one error line. If the file cannot be
// written, the id still holds for the rest of this run and an error line says why.
std::string deviceUniqueIdentifier(const std::string& dataDir);

// Where per-user data lives: $XDG_DATA_HOME/platformer, else ~/.local/share/platformer.
std::string userDataDir();

}  // namespace platform
