// The item texts of the quick-undo menu, read from the views and the RedoList.
#include "shell/tray_text.h"

#include <algorithm>

#include "journal/action_record.h"
#include "journal/views.h"
#include "shell/menu_labels.h"
#include "ui/text_helpers.h"
#include "undo/redo.h"

// An index outside ProgramList yields an empty text, not a read outside the vector.
std::string ProgramItemText(int programIndex)
{
    if (programIndex < 0 || size_t(programIndex) >= ProgramList.size()) return std::string();
    const char* name = ProgramList[programIndex].Name;
    // Name may fill its whole array with no terminator; the search stops at the array's end, so
    // the copy never reads past it.
    std::string bounded(name, std::find(name, name + sizeof ProgramList[programIndex].Name, '\0'));
    return FitMenuText(CapitalizeName(bounded));
}

std::string FileItemText(int groupIndex)
{
    if (groupIndex < 0 || size_t(groupIndex) >= FileList.size()) return std::string();
    const FileGroup& group = FileList[groupIndex];
    if (group.Indices.empty()) return std::string();
    int first = group.Indices[0];
    // A group whose first index lies outside ActionJournal yields an empty text instead of reading
    // outside the journal.
    if (first < 0 || size_t(first) >= ActionJournal.size()) return std::string();
    return FileGroupLabel(ActionJournal[first], group.Count());
}

std::string RedoItemText()
{
    if (RedoList.empty()) return std::string();
    // The label is built from the first remembered record, with the list's size as the count.
    return RedoLabel(RedoList[0].Record, int(RedoList.size()));
}
