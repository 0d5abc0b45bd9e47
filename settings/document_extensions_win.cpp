// The registered file types of HKEY_CLASSES_ROOT and the cached document-extension list.
#include "settings/document_extensions.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "settings/settings_store.h"

namespace {

// The one set that CurrentDocumentExtensions fills and returns; it starts unbuilt.
DocumentExtensionSet Cached;

// Stops at the first NUL or at width, so a full field without a terminator is not read past.
std::string Field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}

} // namespace

// A subkey qualifies only when its name starts with a dot, its default value names a type, and
// that type has a shell\open\command key. That key is opened only as a test and closed at once.
std::string RegisteredExtension(unsigned long index, int& done)
{
    done = 0;
    char name[260] = {};
    LONG status = RegEnumKeyA(HKEY_CLASSES_ROOT, index, name, sizeof name);
    if (status == ERROR_NO_MORE_ITEMS) {
        done = 1;
        return std::string();
    }
    // Any other failure returns "" with done left at 0, so the caller moves on to the next index.
    if (status != ERROR_SUCCESS || name[0] != '.') return std::string();

    char type[260] = {};
    LONG typeSize = sizeof type;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, name, type, &typeSize) != ERROR_SUCCESS || type[0] == '\0')
        return std::string();
    // Terminated so the snprintf below reads a bounded string.
    type[sizeof type - 1] = '\0';

    char command[600];
    std::snprintf(command, sizeof command, "%s\\shell\\open\\command", type);
    HKEY key;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, command, &key) != ERROR_SUCCESS) return std::string();
    RegCloseKey(key);
    return std::string(name + 1);
}

size_t BuildDocumentExtensionList(std::vector<std::string>& list)
{
    // The user's lists are read afresh on every build.
    Settings s;
    LoadSettings(s);
    std::vector<std::string> registered;
    int done = 0;
    for (unsigned long index = 0;; ++index) {
        std::string extension = RegisteredExtension(index, done);
        if (done) break;
        if (!extension.empty()) registered.push_back(extension);
    }
    list = ComposeDocumentExtensionList(registered, Field(s.szPermaDelExts, sizeof s.szPermaDelExts),
                                        Field(s.szSettingExts, sizeof s.szSettingExts),
                                        Field(s.szFileExts, sizeof s.szFileExts));
    return list.size();
}

const DocumentExtensionSet& CurrentDocumentExtensions(int rebuild)
{
    // A list built with no entries at all is rebuilt on every call, not just on request.
    if (!Cached.Built || Cached.Entries == 0 || rebuild) {
        std::vector<std::string> list;
        BuildDocumentExtensionList(list);
        FillDocumentExtensionSet(Cached, list);
    }
    // Callers hold a reference to the shared set, which a later rebuild replaces in place.
    return Cached;
}

bool IsDocumentExtension(const std::string& path, int rebuild)
{
    return PathHasDocumentExtension(CurrentDocumentExtensions(rebuild), path);
}
