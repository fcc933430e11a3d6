#include "brazemire/data/records/TableFiles.h"

#include "engine/AssetLoader.h"

#include <fstream>
#include <sstream>

namespace brazemire {

std::shared_ptr<const std::string> PackTableFiles::readFile(const std::string& fileName) const {
    return _assets.getFile(fileName, false);
}

std::shared_ptr<const std::string> FolderTableFiles::readFile(const std::string& fileName) const {
    // Table names come from code, but a name that climbs out of the folder is never read.
    if (fileName.find("..") != std::string::npos || fileName.starts_with('/')) {
        return nullptr;
    }
    std::ifstream file(_folder / fileName, std::ios::binary);
    if (!file) {
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return std::make_shared<const std::string>(text.str());
}

} // namespace brazemire
