// The rewrites of the file report exactly as they are stated: every search a plain
// scan from the start, the folded entry erased on the spot. Slow on purpose; it is the
// oracle that the indexed version is compared with.
#pragma once
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "journal/action_record.h"
#include "journal/file_report.h"
#include "journal/machine.h"

namespace literal {

// Compares case-insensitively, one byte at a time. It returns true only when both strings end
// together, so a prefix never matches. The cast to unsigned char keeps tolower defined for bytes
// above 127.
inline bool Same(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
    return *a == *b;
}

inline bool Same(const std::string& a, const char* b)
{
    return std::strlen(b) == a.size() && Same(a.c_str(), b);
}

// NameOf takes the text after the last backslash, or the whole path if there is none. FolderOf
// takes the text before it, or an empty string. So "d:\z" has the folder "d:", and a bare "x.txt"
// has no folder.
inline std::string NameOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

inline std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? std::string(path, slash) : std::string();
}

// The caller must make sure i + 1 < v.size(). A pair is an explorer create followed by an explorer
// delete of the same name in a different folder, compared case-insensitively.
inline bool MovePair(const std::vector<FileReportEntry>& v, size_t i)
{
    return v[i].ActionType == 1 && v[i + 1].ActionType == 2 && Same(v[i].ProgramName, "explorer") &&
           Same(v[i + 1].ProgramName, "explorer") && Same(NameOf(v[i].Path).c_str(), NameOf(v[i + 1].Path).c_str()) &&
           !Same(FolderOf(v[i].Path).c_str(), FolderOf(v[i + 1].Path).c_str());
}

// Copies at most 259 bytes and always terminates, so a longer source is cut to 259 bytes.
inline void CopyPath(char (&dst)[260], const char* src)
{
    std::strncpy(dst, src, 259);
    dst[259] = 0;
}

// The first later entry with the same path, in any case, gives its size, even when that size is 0
// or negative. The disk is asked only when the size is still 0 after that.
inline void FillSize(std::vector<FileReportEntry>& v, size_t i)
{
    for (size_t j = i + 1; j < v.size(); ++j)
        if (Same(v[j].Path, v[i].Path)) {
            v[i].FileSize = v[j].FileSize;
            break;
        }
    if (v[i].FileSize == 0) v[i].FileSize = int32_t(TheMachine.FileSizeOnDisk(v[i].Path));
}

// How often the literal run charged a delete through the report and through the journal.
inline int ChargedInReport = 0, ChargedInJournal = 0;

// Works in one pass, in this order: unpaired explorer creates become 7, same-name renames become
// 8, and a pair folds into one 8 entry. After that a delete is charged to a move-aside, and a
// create takes its size. The erase happens on the spot, so the entry after a pair is the next one
// checked.
inline void LiteralRewrite(std::vector<FileReportEntry>& v)
{
    for (size_t i = 0; i < v.size(); ++i) {
        // An explorer create that starts a pair keeps type 1 here, so that MovePair below can
        // still fire for it.
        if (v[i].ActionType == 1 && Same(v[i].ProgramName, "explorer") && !(i + 1 < v.size() && MovePair(v, i)))
            v[i].ActionType = 7;

        if (v[i].ActionType == 3 && Same(NameOf(v[i].Path).c_str(), NameOf(v[i].OtherPath).c_str()))
            v[i].ActionType = 8;
        if (i + 1 < v.size() && MovePair(v, i)) {
            char former[260];
            std::memcpy(former, v[i].Path, sizeof former);
            v[i].ActionType = 8;
            CopyPath(v[i].OtherPath, former);
            CopyPath(v[i].Path, v[i + 1].Path);
            v[i].FileSize = v[i + 1].FileSize;
            v.erase(v.begin() + long(i) + 1);
        }

        if (v[i].ActionType == 2) {
            bool found = false;
            // The whole report is scanned from its start, including entries before i. The journal
            // is searched, newest record first, only when the report has no match.
            for (size_t j = 0; j < v.size() && !found; ++j)
                if (v[j].ActionType == 5 && Same(v[j].OtherPath, v[i].Path)) {
                    CopyPath(v[i].Path, v[j].Path);
                    found = true;
                    ++ChargedInReport;
                }
            for (size_t r = ActionJournal.size(); r-- > 0 && !found;)
                if (ActionJournal[r].ActionType == 5 && Same(ActionJournal[r].CopyPath, v[i].Path)) {
                    CopyPath(v[i].Path, ActionJournal[r].Path.c_str());
                    found = true;
                    ++ChargedInJournal;
                }
        }

        if (v[i].ActionType == 1) FillSize(v, i);
    }
    // The second pass gives copies (7) their sizes. It also sizes creates again against the report
    // as it stands after all folds and path rewrites.
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].ActionType == 1 || v[i].ActionType == 7) FillSize(v, i);
}

} // namespace literal
