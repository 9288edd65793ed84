#pragma once

#include <functional>
#include <string>

namespace platform {

// The folder no file is ever written into: the installation's data, which is every user's.
// Asked anew at every write, since the program learns its installation only as it starts.
void SetUnwritableFolder(std::function<std::string()> folder);
std::string UnwritableFolder();

// Whether path names something inside folder, at any depth. Folders are compared by device
// and inode, so no link, "..", or bind mount passes for another folder. A folder that does
// not exist holds nothing.
bool LiesInFolder(const std::string& path, const std::string& folder);

}  // namespace platform
