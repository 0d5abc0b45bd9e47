// Free ".undo" names and folder splitting: the naming side of the file primitives.
#include "undo/file_restore.h"

#include "journal/machine.h"

namespace {
const size_t MaxPathText = 259;
}

std::string MakeFreeName(const std::string& path, const std::string& suffix)
{
    size_t slash = path.rfind('\\');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The extension is looked for in the file name only: a dot in a folder name
    // (C:\My.Docs\README) is not an extension.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) dot = path.size();
    std::string stem = path.substr(0, dot);
    std::string extension = path.substr(dot);
    std::string suffixes = suffix;
    if (suffix.empty()) return std::string();
    for (;;) {
        std::string candidate = stem + suffixes + extension;
        if (candidate.size() > MaxPathText) return std::string();
        if (!TheMachine.PathExists(candidate.c_str())) return candidate;
        suffixes += suffix;
    }
}

std::vector<std::string> FoldersToCreate(const std::string& folder)
{
    std::vector<std::string> result;
    size_t start;
    if (folder.compare(0, 2, "\\\\") == 0) {
        // \\server\share is the root of a network path; only folders below it are made.
        size_t server = folder.find('\\', 2);
        if (server == std::string::npos) return result;
        start = folder.find('\\', server + 1);
    } else {
        start = folder.find('\\');
    }
    while (start != std::string::npos) {
        size_t next = folder.find('\\', start + 1);
        std::string piece = folder.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1);
        // An empty piece (a doubled or trailing backslash) names no new folder.
        if (!piece.empty()) result.push_back(folder.substr(0, next == std::string::npos ? folder.size() : next));
        start = next;
    }
    return result;
}

bool SameDrive(const std::string& a, const std::string& b)
{
    char first = a.empty() ? '\0' : a[0];
    char second = b.empty() ? '\0' : b[0];
    return first == second;
}
