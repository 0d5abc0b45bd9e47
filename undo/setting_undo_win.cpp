// Registry values and INI file entries written back through the real registry and
// profile functions.
#include "undo/setting_undo.h"

#include <windows.h>

#include <algorithm>

#include "journal/action_record.h"
#include "journal/journal_file.h"
#include "journal/saved_copy.h"
#include "undo/ini_diff.h"

namespace {

HKEY HiveKey(RegistryHive hive)
{
    switch (hive) {
    case HiveClassesRoot: return HKEY_CLASSES_ROOT;
    case HiveCurrentUser: return HKEY_CURRENT_USER;
    case HiveLocalMachine: return HKEY_LOCAL_MACHINE;
    case HiveUsers: return HKEY_USERS;
    case HiveCurrentConfig: return HKEY_CURRENT_CONFIG;
    case HiveDynData: return HKEY_DYN_DATA;
    default: return nullptr;
    }
}

// The content of a saved copy, or found = false when it cannot be read or is
// damaged: a damaged copy would put wrong values back.
std::string ExpandSavedCopy(const std::string& copyPath, bool& found)
{
    found = false;
    std::string bytes = ReadWholeFile(copyPath.c_str());
    if (bytes.empty()) return std::string();
    ExpandedCopy expanded = ExpandCopy(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (expanded.Damaged) return std::string();
    found = true;
    return expanded.Data.substr(0, expanded.Length);
}

uint32_t TextCrc(const std::string& text)
{
    return Crc32(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

} // namespace

void UndoRegistryValue(size_t index)
{
    if (index >= ActionJournal.size()) return;
    const ActionRecord& r = ActionJournal[index];
    KeyPathParts parts = SplitKeyPath(r.KeyPath());
    HKEY hive = HiveKey(parts.Hive);
    if (!hive) return;
    switch (r.ActionType) {
    case ActionValueChange10:
    case ActionValueChange11:
    case ActionValueChange12: {
        HKEY key;
        if (RegCreateKeyA(hive, parts.KeyPath.c_str(), &key) != ERROR_SUCCESS) return;
        // The stated length never reaches past the data the record holds.
        size_t length = std::min<size_t>(size_t(std::max<int32_t>(r.OldLength(), 0)), r.OldData().size());
        RegSetValueExA(key, parts.ValueName.c_str(), 0, DWORD(r.ValueType),
                       reinterpret_cast<const BYTE*>(r.OldData().data()), DWORD(length));
        RegCloseKey(key);
        break;
    }
    case ActionKeyChange13:
    case ActionKeyChange14:
        // An empty key path would name the hive itself, which is never deleted.
        if (!parts.KeyPath.empty()) RegDeleteKeyA(hive, parts.KeyPath.c_str());
        break;
    default:
        break;
    }
}

std::string FindLaterIniText(size_t index, bool& found)
{
    found = false;
    long later = FindLaterIniEntry(ActionJournal, index);
    if (later >= 0) return ExpandSavedCopy(ActionJournal[size_t(later)].CopyPath, found);
    if (index >= ActionJournal.size()) return std::string();
    std::string now = ReadWholeFile(ActionJournal[index].Path.c_str());
    found = !now.empty();
    return now;
}

void UndoIniEntry(size_t index)
{
    if (index >= ActionJournal.size()) return;
    const std::string path = ActionJournal[index].Path;
    bool haveBefore = false;
    std::string before = ExpandSavedCopy(ActionJournal[index].CopyPath, haveBefore);
    if (!haveBefore) return;
    bool haveAfter = false;
    std::string after = FindLaterIniText(index, haveAfter);
    if (TextCrc(after) == TextCrc(before)) return;
    std::vector<IniChange> changes = DiffIniTexts(before, after);
    // All blanks before all values: a key the change altered shows up with both and
    // must end with its value from before.
    for (const IniChange& c : changes)
        if (c.Operation == IniBlankKey)
            WritePrivateProfileStringA(c.Section.c_str(), c.Key.c_str(), "", path.c_str());
    for (const IniChange& c : changes)
        if (c.Operation == IniWriteValue)
            WritePrivateProfileStringA(c.Section.c_str(), c.Key.c_str(), c.Value.c_str(), path.c_str());
}
