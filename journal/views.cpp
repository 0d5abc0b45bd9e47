// The derived views: programs and applets with their Sessions, file groups and
// Start Over points, each built from the journal in one forward walk.
#include "journal/views.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/text.h"
#include "ui/text_helpers.h"

std::vector<ProgramEntry> ProgramList;
std::vector<AppletEntry> AppletList;
std::vector<FileGroup> FileList;
StartPointLists StartPoints;

namespace {

// Run boundaries are boot marks by action code, as the recorder reports them.
bool SplitsRuns(const ActionRecord& r) { return r.ActionType == ActionBootMark; }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

void SetEntryName(ProgramEntry& e, const std::string& name)
{
    std::strncpy(e.Name, name.c_str(), sizeof e.Name - 1);
}
void SetEntryName(AppletEntry& e, const std::string& name) { e.Name = name; }

std::string NameOf(const ActionRecord& r)
{
    return std::string(r.ProgramName, strnlen(r.ProgramName, sizeof r.ProgramName));
}

// A program name is at most eight characters, so its lower-case form packs into one
// number: hashing and comparing names then costs no allocation.
uint64_t PackedName(const ActionRecord& r)
{
    uint64_t packed = 0;
    for (int i = 0; i < 8 && r.ProgramName[i]; ++i)
        packed |= uint64_t(static_cast<unsigned char>(LowerChar(r.ProgramName[i]))) << (8 * i);
    return packed;
}

// "This name (or entry), ignoring case, and this instance".
struct RunId {
    uint64_t Name;
    int32_t Instance;
    bool operator==(const RunId& o) const { return Name == o.Name && Instance == o.Instance; }
};
struct RunIdHash {
    size_t operator()(const RunId& id) const
    {
        uint64_t h = id.Name * 0x9E3779B97F4A7C15ull ^ (uint64_t(uint32_t(id.Instance)) + 0x632BE59BD9B4E019ull);
        return size_t(h ^ (h >> 29));
    }
};

// IsSessionStart for every record at once: a record starts a run unless a live record
// of its name and instance lies after the last boot mark before it.
std::vector<char> SessionStarts()
{
    const int32_t n = int32_t(ActionJournal.size());
    std::vector<char> starts(size_t(n), 0);
    std::unordered_map<RunId, int32_t, RunIdHash> lastLive;
    int32_t lastBoot = -1;
    for (int32_t j = 0; j < n; ++j) {
        const ActionRecord& r = ActionJournal[size_t(j)];
        RunId id{PackedName(r), r.InstanceId};
        auto it = lastLive.find(id);
        // A live record at the boot mark's own index is the boot mark, which is met first.
        starts[size_t(j)] = !(it != lastLive.end() && it->second > lastBoot);
        if (r.Undone == 0) lastLive[id] = j;
        if (SplitsRuns(r)) lastBoot = j;
    }
    return starts;
}

// Fills the Sessions of every entry; entryOf gives the entry a record's name belongs
// to, or -1. A Session opened at record j collects the later live records of j's entry
// and instance until the next boot mark; Sessions of one entry and instance that are
// open at once all collect the same records.
template <class Entry, class EntryOf>
void FillSessions(std::vector<Entry>& list, EntryOf entryOf)
{
    const std::vector<char> starts = SessionStarts();
    struct Open {
        int32_t Epoch = -1;            // boot marks seen when these Sessions opened
        std::vector<size_t> Sessions;  // indices into the entry's Sessions
    };
    std::unordered_map<RunId, Open, RunIdHash> open;
    int32_t epoch = 0;
    const int32_t n = int32_t(ActionJournal.size());
    for (int32_t k = 0; k < n; ++k) {
        const ActionRecord& r = ActionJournal[size_t(k)];
        if (r.Undone != 0) {
            if (SplitsRuns(r)) ++epoch;
            continue;
        }
        int64_t e = entryOf(r);
        if (SplitsRuns(r)) {
            // A live boot mark that carries an entry's name opens a Session that
            // ends before it takes anything.
            if (e >= 0 && starts[size_t(k)]) list[size_t(e)].Sessions.emplace_back();
            ++epoch;
            continue;
        }
        if (e < 0) continue;
        Entry& entry = list[size_t(e)];
        Open& o = open[RunId{uint64_t(e), r.InstanceId}];
        if (o.Epoch != epoch) {
            o.Epoch = epoch;
            o.Sessions.clear();
        }
        if (starts[size_t(k)]) {
            o.Sessions.push_back(entry.Sessions.size());
            entry.Sessions.emplace_back();
        }
        for (size_t s : o.Sessions) {
            Session& session = entry.Sessions[s];
            (r.IsSettingChange ? session.SettingIndices : session.FileIndices).push_back(k);
        }
    }
}

// Appends one entry per distinct name (by key) of the qualifying records, ordered by
// their most recent use, oldest first; returns the place of each key's entry.
template <class Entry, class Key, class Qualifies, class KeyOf, class Name>
std::unordered_map<Key, int64_t> ListEntries(std::vector<Entry>& list, Qualifies qualifies, KeyOf keyOf, Name name)
{
    std::unordered_map<Key, int64_t> place;
    for (size_t j = ActionJournal.size(); j-- > 0;) {
        const ActionRecord& r = ActionJournal[j];
        if (!qualifies(r)) continue;
        if (place.emplace(keyOf(r), int64_t(list.size())).second) {
            list.emplace_back();
            SetEntryName(list.back(), name(r));
        }
    }
    const int64_t count = int64_t(list.size());
    for (int64_t i = 0; i < count / 2; ++i) std::swap(list[size_t(i)], list[size_t(count - 1 - i)]);
    for (auto& p : place) p.second = count - 1 - p.second;
    return place;
}

// The folders of a record's two paths, worked out once each: every one may ask the
// file system.
struct FolderCache {
    std::vector<std::string> Folders[2];
    std::vector<char> Known[2];
    explicit FolderCache(size_t n)
    {
        for (int w = 0; w < 2; ++w) {
            Folders[w].resize(n);
            Known[w].assign(n, 0);
        }
    }
    const std::string& Get(int32_t i, int which)
    {
        if (!Known[which][size_t(i)]) {
            const ActionRecord& r = ActionJournal[size_t(i)];
            Folders[which][size_t(i)] = FolderOfPath(which ? r.NewPath : r.Path);
            Known[which][size_t(i)] = 1;
        }
        return Folders[which][size_t(i)];
    }
};

// Does live record i continue the group of live record p, the live record before it?
template <class FolderOf>
bool ContinuesGroup(int32_t p, int32_t i, FolderOf folderOf)
{
    const ActionRecord& a = ActionJournal[size_t(p)];
    const ActionRecord& b = ActionJournal[size_t(i)];
    if (a.InstanceId != b.InstanceId || a.ActionType != b.ActionType) return false;
    switch (b.ActionType) {
    case ActionDelete:
    case ActionMoveAside:
        return EqualNoCase(folderOf(p, 0), folderOf(i, 0));
    case ActionCopy:
    case ActionMove:
        return EqualNoCase(folderOf(p, 0), folderOf(i, 0)) || EqualNoCase(folderOf(p, 1), folderOf(i, 1));
    default:
        return false;
    }
}

} // namespace

bool IsSessionStart(int32_t j)
{
    const ActionRecord& r = ActionJournal[size_t(j)];
    std::string name = NameOf(r);
    for (int32_t p = j - 1; p >= 0; --p) {
        const ActionRecord& q = ActionJournal[size_t(p)];
        if (SplitsRuns(q)) return true;
        if (q.Undone == 0 && q.InstanceId == r.InstanceId && EqualNoCase(NameOf(q), name)) return false;
    }
    return true;
}

bool IsNewFileGroup(int32_t i)
{
    int32_t p = i - 1;
    while (p >= 0 && ActionJournal[size_t(p)].Undone != 0) --p;
    if (p < 0) return true;
    auto folderOf = [](int32_t k, int which) {
        const ActionRecord& r = ActionJournal[size_t(k)];
        return FolderOfPath(which ? r.NewPath : r.Path);
    };
    return !ContinuesGroup(p, i, folderOf);
}

bool IsProgramStart(int32_t j)
{
    const ActionRecord& r = ActionJournal[size_t(j)];
    for (int32_t p = j - 1; p >= 0; --p) {
        const ActionRecord& q = ActionJournal[size_t(p)];
        if (SplitsRuns(q)) return true;
        if (q.InstanceId == r.InstanceId) return false;
    }
    return true;
}

void BuildProgramList()
{
    ProgramList.clear();
    auto qualifies = [](const ActionRecord& r) {
        return r.InstanceId != 0 && r.ProgramName[0] != 0 && r.IsExplorer == 0 && r.IsApplet == 0 &&
               r.Undone == 0;
    };
    auto place = ListEntries<ProgramEntry, uint64_t>(ProgramList, qualifies, PackedName, NameOf);
    if (ProgramList.empty()) return;
    FillSessions(ProgramList, [&place](const ActionRecord& r) -> int64_t {
        auto it = place.find(PackedName(r));
        return it == place.end() ? -1 : it->second;
    });
}

void BuildAppletList()
{
    AppletList.clear();
    auto qualifies = [](const ActionRecord& r) { return r.InstanceId != 0 && r.IsApplet != 0 && r.Undone == 0; };
    auto lowerPath = [](const ActionRecord& r) { return LowerCase(r.ProgramPath); };
    auto path = [](const ActionRecord& r) { return r.ProgramPath; };
    auto place = ListEntries<AppletEntry, std::string>(AppletList, qualifies, lowerPath, path);
    if (AppletList.empty()) return;
    size_t shortest = SIZE_MAX, longest = 0;
    for (const AppletEntry& e : AppletList) {
        shortest = std::min(shortest, e.Name.size());
        longest = std::max(longest, e.Name.size());
    }
    std::string key;
    FillSessions(AppletList, [&](const ActionRecord& r) -> int64_t {
        // Most records are an ordinary program's: skip them without building a key.
        if (r.ProgramPath.size() < shortest || r.ProgramPath.size() > longest) return -1;
        key.assign(r.ProgramPath);
        for (char& c : key) c = LowerChar(c);
        auto it = place.find(key);
        return it == place.end() ? -1 : it->second;
    });
}

void BuildFileList()
{
    FileList.clear();
    const int32_t n = int32_t(ActionJournal.size());
    FolderCache cache{size_t(n)};
    auto folderOf = [&cache](int32_t k, int which) -> const std::string& { return cache.Get(k, which); };
    int32_t lastLive = -1;   // the live record before the current one
    int32_t open = -1;       // the Explorer group still taking records, if any
    for (int32_t i = 0; i < n; ++i) {
        const ActionRecord& r = ActionJournal[size_t(i)];
        // Undone records are passed over, also inside an Explorer run: a record taken
        // back must neither join a group nor end one, or the live records after it
        // would belong to no group at all.
        if (r.Undone != 0) continue;
        bool explorerFile = r.IsExplorer != 0 && r.IsIniFile == 0;
        bool newGroup = true;
        if (explorerFile && lastLive >= 0) newGroup = !ContinuesGroup(lastLive, i, folderOf);
        if (open >= 0) {
            if (explorerFile && !newGroup) {
                FileList[size_t(open)].Indices.push_back(i);
                lastLive = i;
                continue;
            }
            open = -1;
        }
        if (r.IsExplorer != 0) {
            if (explorerFile && r.RecordKind == RecordFile && newGroup) {
                FileList.emplace_back();
                FileList.back().Indices.push_back(i);
                open = int32_t(FileList.size()) - 1;
            }
        } else if (r.IsSettingChange == 0) {
            FileList.emplace_back();
            FileList.back().Indices.push_back(i);
        }
        lastLive = i;
    }
}

void BuildStartPoints()
{
    StartPoints = StartPointLists();
    std::unordered_map<int32_t, int32_t> lastOfInstance;
    int32_t lastBoot = -1;
    DosDate prevDate{0, 0, 0};
    DosTime prevTime{0, 0, 0};
    const int32_t n = int32_t(ActionJournal.size());
    for (int32_t j = 0; j < n; ++j) {
        const ActionRecord& r = ActionJournal[size_t(j)];
        auto it = lastOfInstance.find(r.InstanceId);
        bool programStart = !(it != lastOfInstance.end() && it->second > lastBoot);
        if (r.IsExplorer == 0 && r.Undone == 0 && r.IsApplet == 0 && r.IsBootMark == 0 && programStart)
            StartPoints.ProgramPoints.push_back(j);
        if (r.Undone == 0 && r.IsBootMark != 0) StartPoints.BootPoints.push_back(j);
        // Components one by one, not as one moment, so a new year at a lower hour counts.
        DosDate date = DecodeDate(r.Date);
        DosTime time = DecodeTime(r.Time);
        if (prevTime.Hours < time.Hours || prevDate.Day < date.Day || prevDate.Month < date.Month ||
            prevDate.Year < date.Year)
            StartPoints.HourPoints.push_back(j);
        prevDate = date;
        prevTime = time;
        lastOfInstance[r.InstanceId] = j;
        if (SplitsRuns(r)) lastBoot = j;
    }
}

void ReleaseViews()
{
    ProgramList = std::vector<ProgramEntry>();
    AppletList = std::vector<AppletEntry>();
    FileList = std::vector<FileGroup>();
    StartPoints = StartPointLists();
}

void BuildViews()
{
    BuildProgramList();
    BuildFileList();
    BuildAppletList();
    BuildStartPoints();
}
