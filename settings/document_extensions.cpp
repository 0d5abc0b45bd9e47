// Composing the document-extension list from the registered types and the user's lists.
#include "settings/document_extensions.h"

#include <algorithm>

#include "journal/text.h"

// Splits at each bar and keeps only the non-empty pieces. The loop runs while start <= size so the
// text after the last bar is still taken. For example, "a||b|" gives {"a","b"}, and "" gives an
// empty vector.
std::vector<std::string> BarListItems(const std::string& list)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        if (bar > start) items.push_back(list.substr(start, bar - start));
        start = bar + 1;
    }
    return items;
}

std::vector<std::string> ComposeDocumentExtensionList(const std::vector<std::string>& registered,
                                                      const std::string& permaDelExts,
                                                      const std::string& settingExts,
                                                      const std::string& fileExts)
{
    // The user's additions are trimmed first, so room below can never go under zero.
    std::vector<std::string> added = BarListItems(fileExts);
    if (added.size() > MaxDocumentExtensions) added.resize(MaxDocumentExtensions);
    // A machine with more registered types than fit loses the last of them rather than
    // the types the user added by hand.
    size_t room = MaxDocumentExtensions - added.size();
    // With 995 registered types and 8 added, room is 992, so the last 3 registered types are
    // dropped.
    std::vector<std::string> list(registered.begin(),
                                  registered.begin() + std::min(room, registered.size()));

    // Both lists are stored upper-cased so the test below ignores letter case.
    std::unordered_set<std::string> blanked;
    for (const std::string& item : BarListItems(permaDelExts)) blanked.insert(UpperCase(item));
    for (const std::string& item : BarListItems(settingExts)) blanked.insert(UpperCase(item));
    // Matches are cleared rather than removed, so they still count towards the list's size.
    for (std::string& entry : list)
        if (blanked.count(UpperCase(entry))) entry.clear();

    // The additions are appended after blanking, so an added type that also appears in
    // permaDelExts or settingExts is kept.
    for (const std::string& item : added) list.push_back(UpperCase(item));
    return list;
}

// Blank entries are skipped, so they can never match. Entries still counts them, and Built marks
// the set as made.
void FillDocumentExtensionSet(DocumentExtensionSet& set, const std::vector<std::string>& list)
{
    set.Upper.clear();
    for (const std::string& entry : list)
        if (!entry.empty()) set.Upper.insert(UpperCase(entry));
    set.Entries = list.size();
    set.Built = true;
}

bool PathHasDocumentExtension(const DocumentExtensionSet& set, const std::string& path)
{
    // "Report.doc" gives "DOC" for the look-up.
    size_t dot = path.rfind('.');
    if (path.empty() || dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    // A path ending in a dot has no extension and never matches.
    if (extension.empty()) return false;
    return set.Upper.count(UpperCase(extension)) != 0;
}
