// The derived views of the journal that menus and dialogs show, rebuilt at every refresh.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What one run of one program (or applet) changed, up to the next boot mark, as
// journal indices, oldest first. The counts are the sizes, kept under their names.
struct Session {
    std::vector<int32_t> SettingIndices;   // records with IsSettingChange nonzero
    std::vector<int32_t> FileIndices;      // document records
    int32_t SettingCount() const { return int32_t(SettingIndices.size()); }
    int32_t FileCount() const { return int32_t(FileIndices.size()); }
};

struct ProgramEntry {
    char Name[9] = {};                     // the ProgramName shared by its records
    std::vector<Session> Sessions;         // oldest first
    int32_t SessionCount() const { return int32_t(Sessions.size()); }
};

// An applet's name is the ProgramPath of its records, kept whole so that matching
// never depends on a cut.
struct AppletEntry {
    std::string Name;
    std::vector<Session> Sessions;
    int32_t SessionCount() const { return int32_t(Sessions.size()); }
};

struct FileGroup {
    std::vector<int32_t> Indices;          // oldest first, at least one
    int32_t Count() const { return int32_t(Indices.size()); }
};

struct StartPointLists {
    std::vector<int32_t> HourPoints;
    std::vector<int32_t> ProgramPoints;
    std::vector<int32_t> BootPoints;
    int32_t HourCount() const { return int32_t(HourPoints.size()); }
    int32_t ProgramCount() const { return int32_t(ProgramPoints.size()); }
    int32_t BootCount() const { return int32_t(BootPoints.size()); }
};

// Programs by their most recent qualifying record: used longest ago first.
extern std::vector<ProgramEntry> ProgramList;
extern std::vector<AppletEntry> AppletList;
// File actions that can be undone one by one, runs of like Explorer actions folded.
extern std::vector<FileGroup> FileList;
// The moments Start Over can begin from.
extern StartPointLists StartPoints;

// Drops every view; called at the start of a refresh.
void ReleaseViews();
// Builds ProgramList, FileList, AppletList and StartPoints, in that order.
void BuildViews();

// Each builder replaces its view from the whole ActionJournal in near-linear time.
void BuildProgramList();
void BuildFileList();
void BuildAppletList();
void BuildStartPoints();

// The single-record tests the views are defined by. Each looks back through the
// journal from the record, so calling them for every record is quadratic; the
// builders get the same answers from one forward walk.
// Record j begins a run: no earlier live record of its name and instance since the
// last boot mark.
bool IsSessionStart(int32_t j);
// Record i does not continue the Explorer group of the live record before it.
bool IsNewFileGroup(int32_t i);
// Record j is the first of its instance since the last boot mark.
bool IsProgramStart(int32_t j);
