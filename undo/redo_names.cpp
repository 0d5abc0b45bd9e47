// Names of the files kept in the Redo folder, so two with one name keep separate copies.
#include "undo/redo.h"

#include "journal/text.h"

std::string RedoKeepName(const std::string& fileName, const std::vector<std::string>& taken)
{
    auto used = [&](const std::string& name) {
        for (const std::string& t : taken)
            if (EqualNoCase(t, name)) return true;
        return false;
    };
    if (!used(fileName)) return fileName;
    size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0) dot = fileName.size();
    std::string stem = fileName.substr(0, dot);
    std::string extension = fileName.substr(dot);
    for (size_t n = 2;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!used(candidate)) return candidate;
    }
}
