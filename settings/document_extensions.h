// The document-extension list: the file types Windows can open, adjusted by the user's lists.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// The list never holds more entries than this, blanked entries included.
const size_t MaxDocumentExtensions = 1000;

// The items of a bar-separated list ("a|b|c"), empty items skipped.
std::vector<std::string> BarListItems(const std::string& list);

// Steps after the registry walk: keeps the registered types (as many as leave room for
// the user's own additions), blanks each that is an item of permaDelExts or settingExts
// (letter case ignored), and appends every item of fileExts in upper case.
std::vector<std::string> ComposeDocumentExtensionList(const std::vector<std::string>& registered,
                                                      const std::string& permaDelExts,
                                                      const std::string& settingExts,
                                                      const std::string& fileExts);

// The list as a set of upper-cased extensions, for a look-up that does not walk the list.
struct DocumentExtensionSet {
    std::unordered_set<std::string> Upper;
    size_t Entries = 0;      // entries of the list it was made from, blanked ones included
    bool Built = false;
};
void FillDocumentExtensionSet(DocumentExtensionSet& set, const std::vector<std::string>& list);
// True when the text after the path's last dot is a non-blank entry, ignoring case.
bool PathHasDocumentExtension(const DocumentExtensionSet& set, const std::string& path);

// Windows side (registry walk over HKEY_CLASSES_ROOT).

// The registered type at subkey number index of HKEY_CLASSES_ROOT, without its dot, or ""
// when that subkey is not one. done becomes 1 past the last subkey, else 0.
std::string RegisteredExtension(unsigned long index, int& done);
// Fills list from the registry and the settings; returns the number of entries.
size_t BuildDocumentExtensionList(std::vector<std::string>& list);
// True when the path's extension is in the list; the list is built on first use, when it
// holds no entry, and whenever rebuild is nonzero.
bool IsDocumentExtension(const std::string& path, int rebuild);
// The list that IsDocumentExtension uses, built as it would build it.
const DocumentExtensionSet& CurrentDocumentExtensions(int rebuild);
