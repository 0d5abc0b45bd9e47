// The literal view builders over ActionJournal, using the single-record tests.
#include "literal_views.h"

#include <algorithm>
#include <cstring>

#include "journal/action_record.h"
#include "journal/dos_stamp.h"
#include "journal/text.h"

namespace {

// strnlen caps the read at 9 bytes, so a ProgramName with no terminator yields 9 characters
// instead of running on.
std::string NameOf(const ActionRecord& r) { return std::string(r.ProgramName, strnlen(r.ProgramName, 9)); }

// The first pass walks the journal backward and adds each qualifying name not yet listed, ignoring
// case, so the spelling kept is the latest record's. Reversing then orders entries by their last
// occurrence: A, B, A gives [B, A]. The second pass makes one Session for every non-undone record
// with the entry's name at which IsSessionStart holds, in journal order.
template <class Entry, class Qualifies, class EntryName, class SetName>
std::vector<Entry> LiteralSessions(Qualifies qualifies, EntryName entryName, SetName setName)
{
    const int32_t n = int32_t(ActionJournal.size());
    std::vector<Entry> list;
    for (int32_t j = n - 1; j >= 0; --j) {
        const ActionRecord& r = ActionJournal[size_t(j)];
        if (!qualifies(r)) continue;
        bool known = false;
        for (const Entry& e : list) known = known || EqualNoCase(std::string(e.Name), entryName(r));
        if (!known) {
            list.emplace_back();
            setName(list.back(), entryName(r));
        }
    }
    std::reverse(list.begin(), list.end());
    for (Entry& e : list) {
        for (int32_t j = 0; j < n; ++j) {
            const ActionRecord& rj = ActionJournal[size_t(j)];
            if (!EqualNoCase(entryName(rj), std::string(e.Name)) || rj.Undone != 0 || !IsSessionStart(j)) continue;
            Session s;
            // The scan starts at j itself, so the starting record is included. It runs forward
            // until the next boot mark, taking only non-undone records with the same name and
            // InstanceId, and the setting flag decides which list gets the index.
            for (int32_t k = j; k < n; ++k) {
                const ActionRecord& rk = ActionJournal[size_t(k)];
                if (rk.ActionType == ActionBootMark) break;
                if (EqualNoCase(entryName(rk), std::string(e.Name)) && rk.InstanceId == rj.InstanceId && rk.Undone == 0)
                    (rk.IsSettingChange ? s.SettingIndices : s.FileIndices).push_back(k);
            }
            e.Sessions.push_back(s);
        }
    }
    return list;
}

// Non-explorer records that are neither undone nor setting changes each form a group of one. An
// explorer non-INI file record at which IsNewFileGroup holds opens a group that takes the
// following explorer non-INI records. Explorer records that neither open nor join a group appear
// in none.
std::vector<FileGroup> LiteralFiles()
{
    const int32_t n = int32_t(ActionJournal.size());
    std::vector<FileGroup> groups;
    for (int32_t i = 0; i < n; ++i) {
        const ActionRecord& r = ActionJournal[size_t(i)];
        if (r.Undone != 0) continue;
        if (r.IsExplorer != 0) {
            if (r.IsIniFile == 0 && r.RecordKind == RecordFile && IsNewFileGroup(i)) {
                FileGroup g;
                g.Indices.push_back(i);
                for (int32_t m = i + 1; m < n; ++m) {
                    const ActionRecord& rm = ActionJournal[size_t(m)];
                    // Undone records are passed by without ending the run.
                    if (rm.Undone != 0) continue;
                    // An INI record, a non-explorer record or a new group start ends the run. The
                    // outer loop still visits that record, which may open its own group there.
                    if (rm.IsIniFile != 0 || rm.IsExplorer == 0 || IsNewFileGroup(m)) break;
                    g.Indices.push_back(m);
                }
                groups.push_back(g);
            }
        } else if (r.IsSettingChange == 0) {
            FileGroup g;
            g.Indices.push_back(i);
            groups.push_back(g);
        }
    }
    return groups;
}

// Program points, boot points and hour points are gathered in one forward pass.
StartPointLists LiteralPoints()
{
    StartPointLists p;
    const int32_t n = int32_t(ActionJournal.size());
    for (int32_t j = 0; j < n; ++j) {
        const ActionRecord& r = ActionJournal[size_t(j)];
        if (!r.IsExplorer && !r.Undone && !r.IsApplet && !r.IsBootMark && IsProgramStart(j)) p.ProgramPoints.push_back(j);
        if (!r.Undone && r.IsBootMark) p.BootPoints.push_back(j);
        int py = 0, pm = 0, pd = 0, ph = 0;
        // Record 0 is compared against zeros, so it is an hour point whenever any of its fields is
        // above zero.
        if (j > 0) {
            const ActionRecord& q = ActionJournal[size_t(j - 1)];
            DosDate d = DecodeDate(q.Date);
            py = d.Year;
            pm = d.Month;
            pd = d.Day;
            ph = DecodeTime(q.Time).Hours;
        }
        DosDate d = DecodeDate(r.Date);
        int h = DecodeTime(r.Time).Hours;
        // Each field is compared on its own, not as a whole stamp. Going from 2001-06-30 23h to
        // 2001-07-01 00h counts through the month, and a larger hour alone counts even if the day
        // went back.
        if (ph < h || pd < d.Day || pm < d.Month || py < d.Year) p.HourPoints.push_back(j);
    }
    return p;
}

} // namespace

// Programs are keyed by ProgramName and Applets by ProgramPath, each with its own filter; Files
// and Points come from the plain scans above.
LiteralViews BuildLiteralViews()
{
    LiteralViews v;
    v.Programs = LiteralSessions<ProgramEntry>(
        [](const ActionRecord& r) {
            // Records without an InstanceId or a name, explorer and applet records, and undone
            // records never name a program entry.
            return r.InstanceId != 0 && r.ProgramName[0] && !r.IsExplorer && !r.IsApplet && !r.Undone;
        },
        NameOf, [](ProgramEntry& e, const std::string& name) { std::strncpy(e.Name, name.c_str(), 8); });
    v.Files = LiteralFiles();
    v.Applets = LiteralSessions<AppletEntry>(
        [](const ActionRecord& r) { return r.InstanceId != 0 && r.IsApplet && !r.Undone; },
        [](const ActionRecord& r) { return r.ProgramPath; },
        [](AppletEntry& e, const std::string& name) { e.Name = name; });
    v.Points = LiteralPoints();
    return v;
}
